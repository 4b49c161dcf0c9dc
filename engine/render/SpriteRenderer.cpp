/*
 * Registers the sprite renderer's fields for reflection and keeps the component in the
 * RenderSystem's list from enabling to disabling, which is how a renderer finds it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/Reflection.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_)
        .Field("billboard", &SpriteRenderer::billboard_)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder_);
}

ENGINE_REGISTER_COMPONENT(SpriteRenderer)

void SpriteRenderer::OnEnable() {
    RenderSystem::Instance().Add(*this);
    // Set only after Add returns, so OnDisable does not try to remove a renderer that was not
    // listed.
    listed_ = true;
}

void SpriteRenderer::OnDisable() {
    if (listed_) {
        listed_ = false;
        if (RenderSystem* system = RenderSystem::Find()) {
            system->Remove(*this);
        }
    }
}

}  // namespace engine
