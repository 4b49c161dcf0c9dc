/*
 * Lists the active cameras and renderers and calls the attached IRenderer from a hook in the
 * frame's render slot. The lists hold plain pointers and own nothing, so whoever adds an item must
 * remove it before it is destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/render/IRenderer.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    assert(std::find(list.begin(), list.end(), &item) == list.end() &&
           "RenderSystem: listed twice");
    list.push_back(&item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    // An item that isn't listed is ignored; erasing keeps the others in order.
    const auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) {
        list.erase(it);
    }
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
    // The hook captures this, so the destructor has to remove it. It reads renderer_ on each run,
    // and a frame without a renderer draws nothing.
    renderHook_ = engine_.AddHook(FrameSlot::Render, [this] {
        if (renderer_) {
            renderer_->Render(engine_);
        }
    });
}

RenderSystem::~RenderSystem() {
    engine_.RemoveHook(renderHook_);
}

RenderSystem& RenderSystem::Instance() {
    return Engine::Current().GetFacility<RenderSystem>();
}

// Unlike Instance, this can answer null, which lets components leave during shutdown.
RenderSystem* RenderSystem::Find() noexcept {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindFacility<RenderSystem>() : nullptr;
}

void RenderSystem::Add(Camera& camera) {
    AddOnce(cameras_, camera);
}
void RenderSystem::Remove(Camera& camera) {
    RemoveFrom(cameras_, camera);
}
void RenderSystem::Add(MeshRenderer& renderer) {
    AddOnce(meshRenderers_, renderer);
}
void RenderSystem::Remove(MeshRenderer& renderer) {
    RemoveFrom(meshRenderers_, renderer);
}
void RenderSystem::Add(SpriteRenderer& renderer) {
    AddOnce(spriteRenderers_, renderer);
}
void RenderSystem::Remove(SpriteRenderer& renderer) {
    RemoveFrom(spriteRenderers_, renderer);
}

}  // namespace engine
