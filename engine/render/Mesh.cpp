/*
 * Generates the built-in shapes and checks all mesh data, generated or supplied by a caller, in
 * one place: the Mesh constructor. A generator fills a MeshData with vertices and triangles, and
 * GeneratePrimitive moves its arrays into that constructor, which rejects malformed input, fills
 * in what was left out and computes the bounds. Primitive and FindBuiltin go through RenderAssets,
 * which calls back to GeneratePrimitive the first time a shape is wanted.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderAssets.h"

namespace engine {

namespace {

// Indexed by the enum's value, so the order must follow PrimitiveType. The names also serve as
// catalogue keys after "builtin:", so renaming one breaks the assets that refer to it.
constexpr const char* kPrimitiveNames[kPrimitiveTypeCount] = {"Sphere", "Capsule", "Cylinder",
                                                              "Cube",   "Plane",   "Quad"};

// Longitude segments and latitude bands of the round primitives.
constexpr int kSegments = 24;
// Must stay even: the capsule is split at row kBands / 2, which lies on the equator only then.
constexpr int kBands = 16;

// Geometry under construction. The three vertex arrays grow together in Add, so one index
// addresses the same vertex in each of them.
struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> indices;

    // Returns the new vertex's index, for use in Triangle.
    std::uint32_t Add(Vector3 position, Vector3 normal, Vector2 texcoord) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
};

// A flat face around `center` spanned by the half axes s and t, with Cross(t, s) along its normal
// (so that the triangles below wind by the mesh rule). u runs along s, v along t.
void AddFace(MeshData& data, Vector3 center, Vector3 s, Vector3 t, Vector3 normal) {
    // Each face gets four corners of its own, so adjoining faces keep separate normals and a hard
    // edge. For the first triangle, c1 - c0 is 2t and c2 - c0 is 2s + 2t, whose cross product is 4
    // Cross(t, s), along the normal; the second gives the same.
    const std::uint32_t c0 = data.Add(center - s - t, normal, {0.0f, 0.0f});
    const std::uint32_t c1 = data.Add(center - s + t, normal, {0.0f, 1.0f});
    const std::uint32_t c2 = data.Add(center + s + t, normal, {1.0f, 1.0f});
    const std::uint32_t c3 = data.Add(center + s - t, normal, {1.0f, 0.0f});
    data.Triangle(c0, c1, c2);
    data.Triangle(c0, c2, c3);
}

// Joins row `lower` to the row above it; both rows hold kSegments + 1 vertices, longitude rising
// along the row. Rows that collapse to a pole skip their degenerate triangles.
void JoinRows(MeshData& data, std::uint32_t lower, bool lowerIsPole, bool upperIsPole) {
    // Rows are found by position alone: the upper row must have been added straight after the
    // lower one, 25 vertices further on.
    const std::uint32_t upper = lower + kSegments + 1;
    for (std::uint32_t m = 0; m < kSegments; ++m) {
        const std::uint32_t a = lower + m + 1, b = upper + m + 1, c = upper + m, d = lower + m;
        // At an upper pole b and c fall on the same point, and at a lower pole a and d do, so one
        // of the two triangles has no area. A band between ordinary rows gives 48 triangles, one
        // touching a pole 24.
        if (!upperIsPole) {
            data.Triangle(a, b, c);
        }
        if (!lowerIsPole) {
            data.Triangle(a, c, d);
        }
    }
}

// Unit direction in the xz plane, turning from +z toward +x: segment 0 is +z, 6 is +x, 12 is -z.
// Segment 24 comes back to segment 0, up to rounding.
Vector3 RingDirection(int segment) {
    const float longitude = 2.0f * Mathf::PI() * static_cast<float>(segment) / kSegments;
    return {std::sin(longitude), 0.0f, std::cos(longitude)};
}

// A row of a sphere of radius 0.5 around `center` at a latitude in radians.
void AddLatitudeRow(MeshData& data, Vector3 center, float latitude, float v) {
    // The inclusive bound adds a 25th vertex on top of the first. The two differ in u, 0 against
    // 1; with a shared vertex the last segment would run the texture backwards from 23/24 to 0.
    for (int m = 0; m <= kSegments; ++m) {
        const Vector3 around = RingDirection(m);
        // Already of unit length, since `around` is a horizontal unit vector and the weights are a
        // cosine and a sine of one angle.
        const Vector3 normal = around * std::cos(latitude) + Vector3::Up() * std::sin(latitude);
        data.Add(center + normal * 0.5f, normal, {static_cast<float>(m) / kSegments, v});
    }
}

// Spreads the bands evenly from pole to pole: band 0 is -pi/2, band 8 the equator, band 16 +pi/2.
float BandLatitude(int band) {
    return -0.5f * Mathf::PI() + Mathf::PI() * static_cast<float>(band) / kBands;
}

// Stacks 17 rows from the bottom pole to the top one, 425 vertices, then joins neighbours. Going
// upward matters, because JoinRows takes the later row as the upper one and the winding depends on
// it.
MeshData MakeSphere() {
    MeshData data;
    for (int k = 0; k <= kBands; ++k) {
        AddLatitudeRow(data, Vector3::Zero(), BandLatitude(k), static_cast<float>(k) / kBands);
    }
    for (int k = 0; k < kBands; ++k) {
        JoinRows(data, static_cast<std::uint32_t>(k * (kSegments + 1)), k == 0, k == kBands - 1);
    }
    return data;
}

MeshData MakeCapsule() {
    // Two hemispheres at y = -0.5 and +0.5; the equator row appears once for each, and the band
    // between those two rows is the cylindrical body.
    MeshData data;
    int rows = 0;
    // Both loops include the equator, so there are 18 rows, and joining rows 8 and 9 makes the
    // body without a special case.
    for (int k = 0; k <= kBands / 2; ++k, ++rows) {
        const float latitude = BandLatitude(k);
        // v is the height as a fraction of the total, (y + 1) / 2: 0 at the bottom pole, 0.25 and
        // 0.75 at the two equators, 1 at the top. The texture therefore isn't squeezed on the
        // body.
        AddLatitudeRow(data, {0.0f, -0.5f, 0.0f}, latitude,
                       (0.5f * std::sin(latitude) - 0.5f + 1.0f) / 2.0f);
    }
    for (int k = kBands / 2; k <= kBands; ++k, ++rows) {
        const float latitude = BandLatitude(k);
        AddLatitudeRow(data, {0.0f, 0.5f, 0.0f}, latitude,
                       (0.5f * std::sin(latitude) + 0.5f + 1.0f) / 2.0f);
    }
    for (int row = 0; row < rows - 1; ++row) {
        JoinRows(data, static_cast<std::uint32_t>(row * (kSegments + 1)), row == 0,
                 row == rows - 2);
    }
    return data;
}

MeshData MakeCylinder() {
    MeshData data;
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? -1.0f : 1.0f;
        for (int m = 0; m <= kSegments; ++m) {
            const Vector3 around = RingDirection(m);
            data.Add(around * 0.5f + Vector3(0.0f, y, 0.0f), around,
                     {static_cast<float>(m) / kSegments, static_cast<float>(side)});
        }
    }
    // Relies on the two side rows being the first 50 vertices, so the caps must be added
    // afterwards. Neither row is a pole, as both have the full radius.
    JoinRows(data, 0, false, false);
    for (int side = 0; side < 2; ++side) {
        const bool top = side == 1;
        const Vector3 normal = top ? Vector3::Up() : Vector3::Down();
        // The unit normal doubles as the cap's centre because the half height is 1; another height
        // would need a separate value.
        const Vector3 center = normal;
        // The caps repeat the rim vertices with vertical normals, since sharing the side's
        // horizontal ones would shade the rim as if it were rounded.
        const std::uint32_t hub = data.Add(center, normal, {0.5f, 0.5f});
        for (int m = 0; m <= kSegments; ++m) {
            const Vector3 around = RingDirection(m) * 0.5f;
            data.Add(center + around, normal, {around.x + 0.5f, around.z + 0.5f});
        }
        for (std::uint32_t m = 0; m < kSegments; ++m) {
            const std::uint32_t here = hub + 1 + m, next = hub + 2 + m;
            // The ring turns from +z toward +x, and Cross(z, x) is +y, so the rising order faces
            // up; the bottom cap swaps two corners to face down.
            if (top) {
                data.Triangle(hub, here, next);
            } else {
                data.Triangle(hub, next, here);
            }
        }
    }
    return data;
}

MeshData MakeCube() {
    MeshData data;
    const Vector3 x = Vector3::Right() * 0.5f, y = Vector3::Up() * 0.5f,
                  z = Vector3::Forward() * 0.5f;
    // (normal, s, t) with Cross(t, s) along the normal; t is up on the side faces.
    AddFace(data, x, z, y, Vector3::Right());
    AddFace(data, -x, -z, y, Vector3::Left());
    AddFace(data, y, x, z, Vector3::Up());
    AddFace(data, -y, -x, z, Vector3::Down());
    AddFace(data, z, -x, y, Vector3::Forward());
    AddFace(data, -z, x, y, Vector3::Back());
    return data;
}

MeshData MakePlane() {
    constexpr int kCells = 10;
    MeshData data;
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            data.Add({static_cast<float>(i) - 5.0f, 0.0f, static_cast<float>(j) - 5.0f},
                     Vector3::Up(),
                     {static_cast<float>(i) / kCells, static_cast<float>(j) / kCells});
        }
    }
    // s along +x, t along +z: Cross(z, x) = +y.
    for (std::uint32_t j = 0; j < kCells; ++j) {
        for (std::uint32_t i = 0; i < kCells; ++i) {
            // A row holds 11 vertices for 10 cells, hence the stride of kCells + 1. Cell i = 2, j
            // = 3 has c0 = 35, c1 = 46, c2 = 47 and c3 = 36. Neighbouring cells can share vertices
            // because the normals are all up.
            const std::uint32_t c0 = j * (kCells + 1) + i;
            const std::uint32_t c1 = c0 + kCells + 1, c2 = c1 + 1, c3 = c0 + 1;
            data.Triangle(c0, c1, c2);
            data.Triangle(c0, c2, c3);
        }
    }
    return data;
}

MeshData MakeQuad() {
    MeshData data;
    // Cross(up, right) is back, so the face looks along -z while u still runs along +x.
    AddFace(data, Vector3::Zero(), Vector3::Right() * 0.5f, Vector3::Up() * 0.5f, Vector3::Back());
    return data;
}

// Sums the face normals at each vertex before normalising, so a triangle of area 3 weighs three
// times as much as one of area 1. Indices are used unchecked here, so the caller must have
// validated them.
std::vector<Vector3> SmoothNormals(const std::vector<Vector3>& vertices,
                                   const std::vector<std::uint32_t>& indices) {
    std::vector<Vector3> normals(vertices.size(), Vector3::Zero());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 a = vertices[indices[i]], b = vertices[indices[i + 1]],
                      c = vertices[indices[i + 2]];
        const Vector3 weighted = Vector3::Cross(b - a, c - a);  // length is twice the area
        for (std::size_t k = 0; k < 3; ++k) {
            normals[indices[i + k]] += weighted;
        }
    }
    // A vertex that no triangle uses has a zero sum and keeps a zero normal.
    for (Vector3& normal : normals) {
        normal = normal.Normalized();
    }
    return normals;
}

}  // namespace

const char* PrimitiveTypeName(PrimitiveType type) noexcept {
    return kPrimitiveNames[static_cast<int>(type)];
}

Mesh::Mesh(std::string name, std::vector<Vector3> vertices, std::vector<std::uint32_t> indices,
           std::vector<Vector3> normals, std::vector<Vector2> uv, std::vector<SubMesh> subMeshes)
    : Object(std::move(name)),
      vertices_(std::move(vertices)),
      normals_(std::move(normals)),
      uv_(std::move(uv)),
      indices_(std::move(indices)),
      subMeshes_(std::move(subMeshes)) {
    // Throws, so a failed check ends construction and no malformed Mesh object comes to exist.
    const auto fail = [this](const std::string& problem) { throw ArgumentException("Mesh '" + Name() + "': " + problem); };
    if (indices_.size() % 3 != 0) {
        fail("the index count " + std::to_string(indices_.size()) + " is not a multiple of 3");
    }
    for (std::uint32_t index : indices_) {
        // Has to precede SmoothNormals, which reads vertices through these indices.
        if (index >= vertices_.size()) {
            fail("the index " + std::to_string(index) + " is beyond the last of " + std::to_string(vertices_.size()) +
                 " vertices");
        }
    }
    if (!normals_.empty() && normals_.size() != vertices_.size()) {
        fail("there must be one normal per vertex");
    }
    if (!uv_.empty() && uv_.size() != vertices_.size()) {
        fail("there must be one texture coordinate per vertex");
    }
    if (normals_.empty()) {
        normals_ = SmoothNormals(vertices_, indices_);
    }
    if (uv_.empty()) {
        uv_.assign(vertices_.size(), Vector2::Zero());
    }
    // Guarantees at least one submesh, even for a mesh without indices; SubMeshForSlot depends on
    // it.
    if (subMeshes_.empty()) {
        subMeshes_.push_back({0, static_cast<int>(indices_.size())});
    }
    for (const SubMesh& sub : subMeshes_) {
        // Negative values are ruled out before the casts, which would turn them into huge sizes,
        // and adding as size_t keeps two large ints from overflowing. With 12 indices, start 6 and
        // count 6 pass, while start 9 and count 6 reach 15 and fail.
        if (sub.indexStart < 0 || sub.indexCount < 0 || sub.indexCount % 3 != 0 ||
            static_cast<std::size_t>(sub.indexStart) + static_cast<std::size_t>(sub.indexCount) > indices_.size()) {
            fail("a submesh lies outside the index array");
        }
    }
    // Without vertices there is no first corner to start from, and bounds_ keeps its default.
    // Starting from a vertex instead of zero keeps the origin out of the box of a mesh that lies
    // away from it.
    if (!vertices_.empty()) {
        Vector3 lo = vertices_.front(), hi = vertices_.front();
        for (const Vector3& v : vertices_) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds_ = engine::Bounds::MinMax(lo, hi);
    }
}

Mesh* Mesh::Create(std::string name, std::vector<Vector3> vertices,
                   std::vector<std::uint32_t> indices, std::vector<Vector3> normals,
                   std::vector<Vector2> uv) {
    // Passes no submeshes, so meshes made this way have a single one covering all indices.
    return RenderAssets::Instance().Keep(
        std::make_shared<Mesh>(std::move(name), std::move(vertices), std::move(indices),
                               std::move(normals), std::move(uv)));
}

Mesh* Mesh::Primitive(PrimitiveType type) {
    // The raw pointer stays valid after this call because the RenderAssets slot holds the shared
    // pointer.
    return RenderAssets::Instance().Primitive(type).get();
}

std::shared_ptr<Mesh> Mesh::FindBuiltin(std::string_view key) {
    // A key may also name a built-in sprite, such as "builtin:Circle"; the cast turns that into
    // null.
    return std::dynamic_pointer_cast<Mesh>(RenderAssets::Instance().FindBuiltin(key));
}

// Makes a fresh mesh on each call; the caching is done by RenderAssets::Primitive.
std::shared_ptr<Mesh> Mesh::GeneratePrimitive(PrimitiveType type) {
    MeshData data;
    switch (type) {
        case PrimitiveType::Sphere:
            data = MakeSphere();
            break;
        case PrimitiveType::Capsule:
            data = MakeCapsule();
            break;
        case PrimitiveType::Cylinder:
            data = MakeCylinder();
            break;
        case PrimitiveType::Cube:
            data = MakeCube();
            break;
        case PrimitiveType::Plane:
            data = MakePlane();
            break;
        case PrimitiveType::Quad:
            data = MakeQuad();
            break;
    }
    return std::make_shared<Mesh>(kPrimitiveNames[static_cast<int>(type)], std::move(data.vertices),
                                  std::move(data.indices), std::move(data.normals),
                                  std::move(data.uv));
}

const SubMesh& Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= SubMeshCount()) {
        detail::ThrowIndexOutOfRange("Mesh::GetSubMesh", index, SubMeshCount());
    }
    return subMeshes_[static_cast<std::size_t>(index)];
}

const SubMesh& Mesh::SubMeshForSlot(int slot) const {
    if (slot < 0) {
        throw ArgumentOutOfRangeException("slot", "Mesh::SubMeshForSlot: the slot " + std::to_string(slot) +
                                                      " is negative");
    }
    // Clamps to the last submesh: with two submeshes, slot 5 gives submesh 1. The count is at
    // least 1, so the index can't become -1.
    return subMeshes_[static_cast<std::size_t>(std::min(slot, SubMeshCount() - 1))];
}

}  // namespace engine
