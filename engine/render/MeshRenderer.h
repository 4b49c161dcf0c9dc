#pragma once
// MeshRenderer: draws a mesh at its object's transform with a list of material slots (the mesh and
// its renderer are one component here).
//
// Slot i draws the mesh's range for slot i (Mesh::SubMeshForSlot): with a single submesh, as the
// primitives have, every slot draws the whole mesh, so a second slot is a second pass over it. A
// slot left empty, or a missing mesh, draws nothing.
//
// Materials are shared: SharedMaterials() lists the very materials other renderers may hold too,
// and setting the list replaces which materials this renderer uses without touching them (a hit
// flash sets every slot to its flash material, then sets the saved list back).
//
// Posing: the renderer draws the mesh with the transform's world matrix. Models built from
// primitives are posed by moving their parts' transforms; the animation module does that from
// its animator and adds its link to the renderer, if it needs one, next to the mesh below.

#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    static void Reflect(TypeBuilder<MeshRenderer>& type);

    Ref<engine::Mesh> Mesh() const { return mesh_; }
    void SetMesh(Ref<engine::Mesh> mesh) { mesh_ = std::move(mesh); }

    // Valid until the list is set again: keep a copy to restore it later.
    const std::vector<Ref<Material>>& SharedMaterials() const noexcept { return materials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) {
        materials_ = std::move(materials);
    }
    // Slot 0, or empty when there are no slots.
    Ref<Material> SharedMaterial() const;
    // Sets slot 0, adding it when there are no slots; the other slots stay.
    void SetSharedMaterial(Ref<Material> material);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<engine::Mesh> mesh_;
    std::vector<Ref<Material>> materials_;
    bool listed_ = false;
};

}  // namespace engine
