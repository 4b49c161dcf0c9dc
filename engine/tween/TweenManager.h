#pragma once
// TweenManager: the running tweens of one engine, moved in the frame's Tweens slot.
//
// Each update moves every top-level tween and sequence made before this frame by the frame's
// delta time (scaled, or unscaled for tweens that ignore the time scale), in the order they were
// made; sequences move the tweens nested in them. Tweens made during the update wait for the next
// frame. Killed tweens leave the list in the same pass, without allocating. See
// engine/tween/Tween.h for the rules that game code sees.
//
// At shutdown every tween is dropped with no callbacks: the objects they would touch are going.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class TweenCore;
struct ObjectHandle;
}  // namespace detail

class TweenManager final : public Facility {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    void Shutdown() override;

    // The current engine's tween manager.
    static TweenManager& Instance();
    // Safe mode of the current engine's manager, on when there is none yet.
    static bool CurrentSafeMode() noexcept;

    void Init(bool safeMode);
    bool SafeMode() const noexcept { return safeMode_; }

    // Registers a new core (made this frame) and hands back its handle.
    Tween Launch(std::shared_ptr<detail::TweenCore> core);

    int Kill(const detail::ObjectHandle* target, bool complete);
    int KillAll(bool complete);
    // Top-level tweens and sequences that are still alive.
    int ActiveCount() const noexcept;

private:
    void Update();
    void Step(detail::TweenCore& core, float deltaTime, float unscaledDeltaTime);

    Engine& engine_;
    HookId hook_ = 0;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    bool safeMode_ = true;
    bool initialized_ = false;
    bool updating_ = false;
};

}  // namespace engine
