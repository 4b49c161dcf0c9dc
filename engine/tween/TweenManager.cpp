/*
 * Holds the running tweens in launch order and moves them from a frame hook. Launch appends,
 * Update steps each top-level tween and closes the gaps, and Kill and KillAll only mark or
 * complete. Removing a killed tween and calling its Release is left to the next pass of Update, so
 * a callback can kill tweens, its own included, while the list is being walked.
 */
#include "engine/tween/TweenManager.h"

#include <cassert>
#include <exception>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FrameSlot::Tweens, [this] { Update(); });
    tweens_.reserve(256);
}

TweenManager::~TweenManager() {
    // The hook captures this, so it goes before the list is taken down.
    engine_.RemoveHook(hook_);
    Shutdown();
}

void TweenManager::Shutdown() {
    // The list is emptied before anything is released, so code run by dropping captured objects
    // finds no tweens here, and the second call from the destructor has nothing left to do.
    std::vector<std::shared_ptr<detail::TweenCore>> tweens = std::move(tweens_);
    tweens_.clear();
    for (const auto& core : tweens) {
        if (core->parent == nullptr) {
            core->Kill(false);
            core->Release();
        }
    }
}

TweenManager& TweenManager::Instance() {
    return Engine::Current().GetFacility<TweenManager>();
}

bool TweenManager::CurrentSafeMode() noexcept {
    Engine* engine = Engine::TryCurrent();
    TweenManager* manager = engine ? engine->FindFacility<TweenManager>() : nullptr;
    return manager ? manager->safeMode_ : true;
}

void TweenManager::Init(bool safeMode) {
    // Only a change after an earlier Init is reported; the latest value wins either way.
    if (initialized_ && safeMode != safeMode_) {
        Log::Warning(std::string("Tween::Init: safe mode switched ") + (safeMode ? "on" : "off") +
                     " after it had been set " + (safeMode_ ? "on" : "off"));
    }
    initialized_ = true;
    safeMode_ = safeMode;
}

Tween TweenManager::Launch(std::shared_ptr<detail::TweenCore> core) {
    // Update steps only cores from an earlier frame, so a tween launched in frame 10 first moves
    // in frame 11.
    core->createdFrame = engine_.FrameCount();
    tweens_.push_back(core);
    return Tween(std::move(core));
}

void TweenManager::Update() {
    assert(!updating_ && "the tween update does not run inside itself");
    updating_ = true;
    const int frame = engine_.FrameCount();
    const float deltaTime = engine_.DeltaTime();
    const float unscaledDeltaTime = engine_.UnscaledDeltaTime();
    // Compacts in the same pass. Callbacks may add tweens at the end (they wait for the next
    // frame), so the size is read anew each time and no reference into the list is held.
    std::size_t kept = 0;
    // Survivors slide down over emptied slots and keep their order: with A, B, C, D and B killed,
    // C moves to slot 1, D to slot 2, and kept ends at 3.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The raw pointer stays good if a callback's Launch makes the vector grow, since the core
        // itself does not move and its slot still owns it.
        detail::TweenCore* core = tweens_[i].get();
        if (core->parent == nullptr && !core->killed && core->createdFrame < frame) {
            Step(*core, deltaTime, unscaledDeltaTime);
        }
        if (core->parent != nullptr) {
            tweens_[i].reset();  // its sequence holds it
            continue;
        }
        // Checked after the step, so a tween that finished or was killed in this frame leaves now,
        // when its own step has returned and its callbacks can be dropped.
        if (core->killed) {
            core->Release();
            tweens_[i].reset();
            continue;
        }
        if (kept != i) {
            tweens_[kept] = std::move(tweens_[i]);
        }
        ++kept;
    }
    // Shrinking keeps the capacity; the tail holds only slots that were reset or moved from.
    tweens_.resize(kept);
    updating_ = false;
}

void TweenManager::Step(detail::TweenCore& core, float deltaTime, float unscaledDeltaTime) {
    if (safeMode_ && core.TargetGone()) {
        core.Kill(false);
        return;
    }
    // A tween that throws is killed without OnKill, so it does not throw again every frame, and
    // the tweens after it still get their step.
    try {
        core.Goto(core.elapsed + (core.ignoreTimeScale ? unscaledDeltaTime : deltaTime), safeMode_);
    } catch (...) {
        core.Kill(false);
        ReportUncaughtError(std::current_exception(), ErrorSource::Frame);
    }
}

int TweenManager::Kill(const detail::ObjectHandle* target, bool complete) {
    if (target == nullptr) {
        return 0;
    }
    int count = 0;
    // Callbacks may add tweens; those made now are not this call's business.
    const std::size_t size = tweens_.size();
    // The first bound leaves out tweens added by callbacks; the second covers a list that became
    // shorter meanwhile.
    for (std::size_t i = 0; i < size && i < tweens_.size(); ++i) {
        // This copy keeps the core alive while its callbacks run. The slot may be null when the
        // call comes from inside Update, which empties slots as it goes.
        std::shared_ptr<detail::TweenCore> core = tweens_[i];
        if (!core || core->killed || core->parent != nullptr) {
            continue;
        }
        if (core->target.get() == target) {
            if (complete) {
                core->Complete(safeMode_, true);
            } else {
                core->Kill(true);
            }
            // A sequence whose own target matches counts as one and is not searched further; other
            // sequences add the matches nested in them.
            ++count;
        } else if (auto* sequence = dynamic_cast<detail::SequenceCore*>(core.get())) {
            count += sequence->KillTargetNested(target, complete, safeMode_);
        }
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    const std::size_t size = tweens_.size();
    for (std::size_t i = 0; i < size && i < tweens_.size(); ++i) {
        std::shared_ptr<detail::TweenCore> core = tweens_[i];
        if (!core || core->killed || core->parent != nullptr) {
            continue;
        }
        if (complete) {
            core->Complete(safeMode_, true);
        } else {
            core->Kill(true);
        }
        // A sequence counts once here, however many tweens it holds.
        ++count;
    }
    return count;
}

int TweenManager::ActiveCount() const noexcept {
    int count = 0;
    for (const auto& core : tweens_) {
        if (core && !core->killed && core->parent == nullptr) {
            ++count;
        }
    }
    return count;
}

}  // namespace engine
