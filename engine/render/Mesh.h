#pragma once
// Mesh: triangle geometry with per-vertex positions, normals and texture coordinates, split into
// submeshes (index ranges). A mesh does not change after construction, so a renderer may upload
// it once; the navigation module reads the same arrays as walkable geometry.
//
// Winding: the corners a, b, c of a triangle are ordered so that Cross(b - a, c - a) points out of
// its front face (clockwise seen from the front in this y-up, z-forward frame). The renderer culls
// back faces on that rule, and navigation takes the same cross product as the surface normal.
//
// Built-in primitives, made once per engine on first request, in these sizes:
//   Cube       1 x 1 x 1, centred; 24 vertices, flat faces
//   Sphere     diameter 1, centred
//   Capsule    height 2 along y, radius 0.5, centred
//   Cylinder   height 2 along y, diameter 1, centred, with flat caps
//   Plane      10 x 10 in x and z, facing +y, 10 x 10 cells
//   Quad       1 x 1 in x and y, facing -z (toward a camera at -z looking along +z)
// Every primitive has a single submesh. Catalogue keys name them "builtin:Cube" and so on.
//
// Ownership: built-ins and meshes made with Create belong to the engine (RenderAssets) until it
// ends; a mesh made with std::make_shared belongs to whoever holds it. Components refer to meshes
// with Ref<Mesh>.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Object.h"

namespace engine {

enum class PrimitiveType : std::uint8_t { Sphere, Capsule, Cylinder, Cube, Plane, Quad };
inline constexpr int kPrimitiveTypeCount = static_cast<int>(PrimitiveType::Quad) + 1;
// "Cube" for PrimitiveType::Cube, and so on.
const char* PrimitiveTypeName(PrimitiveType type) noexcept;

// A range of the index array drawn with one material slot.
struct SubMesh {
    int indexStart = 0;
    int indexCount = 0;
};

class Mesh final : public Object {
public:
    // Normals left empty are computed (smooth, area-weighted); texture coordinates left empty are
    // zero; submeshes left empty become one submesh over every index. A malformed mesh is an
    // ArgumentException: an index count that is not a multiple of 3, an index out of range, array
    // sizes that differ from the vertex count, or submeshes outside the index array.
    Mesh(std::string name, std::vector<Vector3> vertices, std::vector<std::uint32_t> indices,
         std::vector<Vector3> normals = {}, std::vector<Vector2> uv = {},
         std::vector<SubMesh> subMeshes = {});

    // A mesh owned by the current engine until it ends (level geometry and the like).
    static Mesh* Create(std::string name, std::vector<Vector3> vertices,
                        std::vector<std::uint32_t> indices, std::vector<Vector3> normals = {},
                        std::vector<Vector2> uv = {});
    // The current engine's primitive of the type, generated on first request.
    static Mesh* Primitive(PrimitiveType type);
    // The current engine's primitive named by a catalogue key ("builtin:Cube"); null when the key
    // names no built-in mesh.
    static std::shared_ptr<Mesh> FindBuiltin(std::string_view key);
    // A newly generated primitive, owned by the caller.
    static std::shared_ptr<Mesh> GeneratePrimitive(PrimitiveType type);

    int VertexCount() const noexcept { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& Vertices() const noexcept { return vertices_; }
    const std::vector<Vector3>& Normals() const noexcept { return normals_; }
    const std::vector<Vector2>& Uv() const noexcept { return uv_; }
    // Three indices per triangle, submeshes one after another.
    const std::vector<std::uint32_t>& Indices() const noexcept { return indices_; }
    int SubMeshCount() const noexcept { return static_cast<int>(subMeshes_.size()); }
    // ArgumentOutOfRangeException unless index is in 0..SubMeshCount()-1.
    const SubMesh& GetSubMesh(int index) const;
    // The range a renderer's material slot draws: slot i draws submesh i, and slots beyond the
    // last submesh draw the last one again (with one submesh, every slot draws the whole mesh);
    // a negative slot is an ArgumentOutOfRangeException.
    const SubMesh& SubMeshForSlot(int slot) const;
    // Local-space box around every vertex.
    const engine::Bounds& Bounds() const noexcept { return bounds_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    engine::Bounds bounds_;
};

}  // namespace engine
