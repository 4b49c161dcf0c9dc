/*
 * Keeps a mesh renderer in the RenderSystem's list between OnEnable and OnDisable, and gives
 * access to its first material slot. The list holds the component's address, so the removal must
 * happen before the component goes away.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Reflection.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    // listed_ is left out because it is run-time state.
    type.Field("mesh", &MeshRenderer::mesh_).Field("materials", &MeshRenderer::materials_);
}

ENGINE_REGISTER_COMPONENT(MeshRenderer)

Ref<Material> MeshRenderer::SharedMaterial() const {
    return materials_.empty() ? Ref<Material>() : materials_.front();
}

void MeshRenderer::SetSharedMaterial(Ref<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

void MeshRenderer::OnEnable() {
    RenderSystem::Instance().Add(*this);
    listed_ = true;
}

void MeshRenderer::OnDisable() {
    if (listed_) {
        listed_ = false;
        // Find can return null, for instance with no current engine, and then there is no list to
        // leave.
        if (RenderSystem* system = RenderSystem::Find()) {
            system->Remove(*this);
        }
    }
}

}  // namespace engine
