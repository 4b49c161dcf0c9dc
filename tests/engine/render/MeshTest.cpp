/*
 * Checks the built-in primitive meshes and meshes made from arrays, covering sizes, normals,
 * winding, submesh ranges and the errors for malformed input. Primitives belong to the current
 * engine, so the tests that use them make an Engine first. The geometry checks walk the vertex and
 * index arrays and compare them with rules of the shape, so they mostly do not depend on how
 * finely a curved primitive is divided.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Ref.h"

namespace engine {
namespace {

// Extents are half sizes, so the capsule with y 1 is 2 units tall and the plane with x 5 is 10
// wide.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 extents;
    bool closed;  // normals point away from the centre
};

const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Capsule, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveType::Plane, {5.0f, 0.0f, 5.0f}, false},
    {PrimitiveType::Quad, {0.5f, 0.5f, 0.0f}, false},
};

TEST(Mesh, PrimitivesHaveUnitSizesAndOutwardFaces) {
    Engine engine;
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(PrimitiveTypeName(c.type));
        const Mesh& mesh = *Mesh::Primitive(c.type);
        EXPECT_EQ(mesh.Name(), PrimitiveTypeName(c.type));
        EXPECT_TRUE(Near(mesh.Bounds().center, Vector3::Zero(), 1e-5f));
        EXPECT_TRUE(Near(mesh.Bounds().extents, c.extents, 1e-5f));
        ASSERT_EQ(mesh.SubMeshCount(), 1);
        EXPECT_EQ(mesh.GetSubMesh(0).indexCount, static_cast<int>(mesh.Indices().size()));
        // These stop the test on a mismatch because the loops below index normals and uv by vertex
        // number.
        ASSERT_EQ(mesh.Normals().size(), mesh.Vertices().size());
        ASSERT_EQ(mesh.Uv().size(), mesh.Vertices().size());

        for (int i = 0; i < mesh.VertexCount(); ++i) {
            const Vector3 p = mesh.Vertices()[static_cast<std::size_t>(i)];
            const Vector3 n = mesh.Normals()[static_cast<std::size_t>(i)];
            ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-4f) << "vertex " << i;
            // A closed primitive is centred on the origin, so a vertex position also serves as an
            // outward direction. On the flat plane and quad the normal is perpendicular to every
            // position and the product would be 0.
            if (c.closed) {
                ASSERT_GT(Vector3::Dot(n, p), 0.0f)
                    << "vertex " << i << " at " << p << " has normal " << n;
            }
            const Vector2 uv = mesh.Uv()[static_cast<std::size_t>(i)];
            ASSERT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f)
                << "vertex " << i;
        }
        // Every triangle is wound so that Cross(b - a, c - a) points the way its normals do.
        const auto& idx = mesh.Indices();
        ASSERT_EQ(idx.size() % 3, 0u);
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            // The third corner is named d because c already holds the case.
            const Vector3 a = mesh.Vertices()[idx[t]], b = mesh.Vertices()[idx[t + 1]],
                          d = mesh.Vertices()[idx[t + 2]];
            const Vector3 face = Vector3::Cross(b - a, d - a);
            // The sum is not normalized since only the sign of the dot product matters. Adding all
            // three corners keeps the test fair on curved surfaces, where each corner's normal
            // differs a little.
            const Vector3 normal =
                mesh.Normals()[idx[t]] + mesh.Normals()[idx[t + 1]] + mesh.Normals()[idx[t + 2]];
            // This comes before the winding check because a triangle without area has a zero cross
            // product and would be reported as facing inward.
            ASSERT_GT(face.Magnitude(), 1e-6f) << "triangle " << t / 3 << " is degenerate";
            ASSERT_GT(Vector3::Dot(face, normal), 0.0f) << "triangle " << t / 3 << " faces inward";
        }
    }
}

TEST(Mesh, PrimitiveShapesMatchTheirDimensions) {
    Engine engine;
    // Corners are not shared between faces, since each face needs its own normals: 6 faces * 4
    // corners = 24 vertices, and 6 * 2 triangles * 3 = 36 indices.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube)->VertexCount(), 24);
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube)->Indices().size(), 36u);
    for (const Vector3& p : Mesh::Primitive(PrimitiveType::Sphere)->Vertices()) {
        ASSERT_NEAR(p.Magnitude(), 0.5f, 1e-5f);
    }
    for (const Vector3& p : Mesh::Primitive(PrimitiveType::Capsule)->Vertices()) {
        // This is the nearest point on the segment between the two cap centres. A vertex at y 0.8
        // is measured from (0, 0.5, 0), and one on the side at y 0.2 from the axis at its own
        // height, and both must be 0.5 away.
        const Vector3 axisPoint{0.0f, std::clamp(p.y, -0.5f, 0.5f), 0.0f};
        ASSERT_NEAR((p - axisPoint).Magnitude(), 0.5f, 1e-5f) << p;
    }
    for (const Vector3& n : Mesh::Primitive(PrimitiveType::Plane)->Normals()) {
        ASSERT_EQ(n, Vector3::Up());
    }
    for (const Vector3& n : Mesh::Primitive(PrimitiveType::Quad)->Normals()) {
        ASSERT_EQ(n, Vector3::Back());
    }
    // The plane is a grid of 10 by 10 cells with two triangles each, 600 indices in all.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->Indices().size(), 10u * 10u * 6u);
}

TEST(Mesh, PrimitivesAreMadeOncePerEngineAndFoundByKey) {
    Engine first;
    Mesh* cube = Mesh::Primitive(PrimitiveType::Cube);
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), cube);
    EXPECT_EQ(Mesh::FindBuiltin("builtin:Cube").get(), cube);
    EXPECT_EQ(RenderAssets::Instance().FindBuiltin("builtin:Capsule").get(),
              Mesh::Primitive(PrimitiveType::Capsule));
    EXPECT_EQ(Mesh::FindBuiltin("builtin:cube"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(Mesh::FindBuiltin("Cube"), nullptr);
    EXPECT_EQ(Mesh::FindBuiltin("builtin:Circle"), nullptr) << "a sprite, not a mesh";

    Ref<Mesh> firstCube = cube;
    {
        // A new engine becomes the current one, so Primitive makes a separate cube for it.
        Engine second;
        EXPECT_NE(Mesh::Primitive(PrimitiveType::Cube), cube);
    }
    // The first engine has to be made current again before its cube can be asked for. The same
    // pointer comes back, so the second engine's end did not touch it.
    first.MakeCurrent();
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), cube);
    EXPECT_TRUE(firstCube.IsAlive());
}

TEST(Mesh, MadeFromArrays) {
    Engine engine;
    // A 2 x 1 ground of two quads, the second quad as a second submesh.
    const std::vector<Vector3> vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1},
                                           {1, 0, 0}, {2, 0, 1}, {2, 0, 0}};
    const std::vector<std::uint32_t> indices = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};
    // No normals are passed, so they come from the triangles. For 0, 1, 2 the edges are (0, 0, 1)
    // and (1, 0, 1), and their cross product is (0, 1, 0), which is up.
    Ref<Mesh> ground = Mesh::Create("Ground", vertices, indices);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->Vertices(), vertices);
    EXPECT_EQ(ground->Indices(), indices);
    for (const Vector3& n : ground->Normals()) {
        EXPECT_TRUE(Near(n, Vector3::Up(), 1e-6f)) << "computed from the winding";
    }
    EXPECT_EQ(ground->Bounds(), Bounds::MinMax({0, 0, 0}, {2, 0, 1}));
    EXPECT_EQ(ground->SubMeshForSlot(3).indexCount, 12) << "one submesh: every slot draws it all";

    // Each submesh is a start and a count in the index array, here the first six indices and the
    // last six. The empty lists leave out normals and uv.
    const Mesh split("Split", vertices, indices, {}, {}, {{0, 6}, {6, 6}});
    EXPECT_EQ(split.SubMeshForSlot(0).indexStart, 0);
    EXPECT_EQ(split.SubMeshForSlot(1).indexStart, 6);
    EXPECT_EQ(split.SubMeshForSlot(2).indexStart, 6) << "extra slots draw the last submesh again";
    // GetSubMesh takes only existing submeshes, while SubMeshForSlot falls back to the last one.
    // Neither fallback covers a negative slot.
    EXPECT_THROW(split.GetSubMesh(2), ArgumentOutOfRangeException);
    EXPECT_THROW(split.SubMeshForSlot(-1), ArgumentOutOfRangeException);
}

TEST(Mesh, AMalformedMeshIsRefusedInEveryBuild) {
    const std::vector<Vector3> triangle = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // An empty list means the part was not given, so it never counts as a mismatch, and each case
    // breaks just one rule.
    struct Case {
        std::vector<std::uint32_t> indices;
        std::vector<Vector3> normals;
        std::vector<SubMesh> subMeshes;
        const char* expected;
    };
    // The range {-3, 3} ends at 0, inside the array, so it is caught only if the start is checked
    // as well as the end.
    const Case cases[] = {
        {{0, 1}, {}, {}, "not a multiple of 3"},
        {{0, 1, 3}, {}, {}, "the index 3 is beyond the last of 3 vertices"},
        {{0, 1, 2}, {{0, 1, 0}}, {}, "one normal per vertex"},
        {{0, 1, 2}, {}, {{0, 6}}, "a submesh lies outside the index array"},
        {{0, 1, 2}, {}, {{-3, 3}}, "a submesh lies outside the index array"},
    };
    for (const Case& c : cases) {
        // The constructor runs inside a lambda so that the matcher can call it and examine the
        // exception's type and text.
        EXPECT_THAT([&] { Mesh("Bad", triangle, c.indices, c.normals, {}, c.subMeshes); },
                    ::testing::ThrowsMessage<ArgumentException>(::testing::HasSubstr(c.expected)));
    }
}

}  // namespace
}  // namespace engine
