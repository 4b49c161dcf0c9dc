#pragma once
// RenderSystem: what a renderer draws, and the renderer attached to the engine.
//
// Enabled cameras, mesh renderers and sprite renderers are listed here from their OnEnable to
// their OnDisable, in the order they were enabled (a component enabled again goes to the end), so
// nothing walks the scene to find them. A list is valid until the next component is enabled or
// disabled; the renderer reads them during its Render, when no game code runs.
//
// The renderer is attached, not owned: whoever attaches it keeps it alive until it is detached
// (SetRenderer(nullptr)) or the engine ends. It runs in the frame loop's render slot.

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Camera;
class IRenderer;
class MeshRenderer;
class SpriteRenderer;

class RenderSystem final : public Facility {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    // The current engine's, made on first request.
    static RenderSystem& Instance();
    // The current engine's if it has one yet (components leaving at shutdown use this).
    static RenderSystem* Find() noexcept;

    const std::vector<Camera*>& Cameras() const noexcept { return cameras_; }
    const std::vector<MeshRenderer*>& MeshRenderers() const noexcept { return meshRenderers_; }
    const std::vector<SpriteRenderer*>& SpriteRenderers() const noexcept {
        return spriteRenderers_;
    }

    void SetRenderer(IRenderer* renderer) noexcept { renderer_ = renderer; }
    IRenderer* Renderer() const noexcept { return renderer_; }

    // Called by the components from OnEnable and OnDisable.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(SpriteRenderer& renderer);
    void Remove(SpriteRenderer& renderer);

private:
    Engine& engine_;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<SpriteRenderer*> spriteRenderers_;
    IRenderer* renderer_ = nullptr;
    HookId renderHook_ = 0;
};

}  // namespace engine
