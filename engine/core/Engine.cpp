/*
 * Drives a game's frame loop and owns its facilities. Tick moves the clocks and calls RunSlot for
 * each stage, which runs that slot's hooks through CallGuarded, so one that throws is reported and
 * the rest still run. created_ owns the facilities in creation order, while facilities_ holds
 * plain pointers to them by type index. A list of living engines lets the destructor choose a new
 * current one.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Exceptions.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

Engine::Engine(EngineSettings settings)
    : settings_(settings), random_(settings.seed) {
    LiveEngines().push_back(this);
    g_current = this;
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Shut down while every facility still exists, then destroy, both newest first.
    // Indices, newest first: a facility first asked for during another's shutdown is appended,
    // and shut down in a later round.
    std::size_t begin = 0;
    std::size_t end = created_.size();
    while (begin < end) {
        // With three facilities the first round shuts down 2, 1, 0; one appended meanwhile gets
        // index 3 and the next round covers just that. Indexing created_ afresh matters because an
        // append may move its storage.
        for (std::size_t i = end; i-- > begin;) {
            created_[i]->Shutdown();
        }
        begin = end;
        end = created_.size();
    }
    while (!created_.empty()) {
        std::unique_ptr<Facility> last = std::move(created_.back());
        created_.pop_back();
        // Clearing the lookup entry before destruction makes FindFacility return null for a
        // facility whose destructor is running.
        std::replace(facilities_.begin(), facilities_.end(), last.get(), static_cast<Facility*>(nullptr));
        last.reset();
    }
    std::erase(LiveEngines(), this);
    // If A and then B were constructed, destroying B makes A current again; destroying A leaves B
    // current.
    if (g_current == this) {
        g_current = LiveEngines().empty() ? nullptr : LiveEngines().back();
    }
}

Engine& Engine::Current() {
    if (g_current == nullptr) [[unlikely]] {
        throw InvalidOperationException("Engine::Current: no engine is current");
    }
    return *g_current;
}

Engine* Engine::TryCurrent() noexcept { return g_current; }

void Engine::MakeCurrent() noexcept { g_current = this; }

// The counter is shared by the whole process, so a facility type has the same index in every
// engine.
std::size_t Engine::NextFacilityIndex() noexcept {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::StoreFacility(std::size_t index, std::unique_ptr<Facility> facility) {
    if (facilities_.size() <= index) {
        // Types not yet requested from this engine leave null gaps: storing index 5 in an empty
        // table makes six entries.
        facilities_.resize(index + 1, nullptr);
    }
    facilities_[index] = facility.get();
    created_.push_back(std::move(facility));
}

HookId Engine::AddHook(FrameSlot slot, std::function<void()> hook) {
    // Ids start at 1 because 0 marks a removed hook.
    const HookId id = nextHookId_++;
    hooks_[static_cast<int>(slot)].push_back(std::make_unique<Hook>(Hook{id, std::move(hook)}));
    return id;
}

void Engine::RemoveHook(HookId id) {
    for (auto& list : hooks_) {
        for (auto& hook : list) {
            if (hook && hook->id == id) {
                if (runningSlots_ > 0) {
                    hook->id = 0;  // erased once no slot is running
                    hooksRemoved_ = true;
                } else {
                    hook.reset();
                    std::erase(list, nullptr);
                }
                return;
            }
        }
    }
}

void Engine::RunSlot(FrameSlot slot) {
    auto& list = hooks_[static_cast<int>(slot)];
    ++runningSlots_;
    // The size is read again on each pass, so a hook added to this slot while it runs is still
    // called in the same run.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Hook& hook = *list[i];
        if (hook.id != 0) {
            CallGuarded(hook.fn);
        }
    }
    // Only the outermost run erases, and it sweeps every list, since a hook may have removed one
    // from another slot.
    if (--runningSlots_ == 0 && hooksRemoved_) {
        hooksRemoved_ = false;
        for (auto& each : hooks_) {
            std::erase_if(each, [](const std::unique_ptr<Hook>& h) { return h->id == 0; });
        }
    }
}
void Engine::Tick(double realSeconds) {
    MakeCurrent();
    ++frameCount_;

    RunSlot(FrameSlot::SceneSwitch);

    // With the default maximum, a 2 second stall counts as a third of a second.
    const double clamped = std::clamp(realSeconds, 0.0, static_cast<double>(settings_.maximumDeltaTime));
    unscaledDeltaTime_ = static_cast<float>(clamped);
    deltaTime_ = unscaledDeltaTime_ * settings_.timeScale;
    unscaledTime_ += unscaledDeltaTime_;
    gameTime_ += deltaTime_;

    RunSlot(FrameSlot::InputLatch);

    fixedAccumulator_ += deltaTime_;
    const double step = settings_.fixedDeltaTime;
    // A tiny tolerance keeps float frame times that are whole multiples of the step exact.
    constexpr double kTolerance = 1e-7;
    // With a step of 0.02, a delta of 0.05 runs two steps and carries 0.01 into the next frame. A
    // step of zero or less runs none, which keeps the loop finite.
    while (step > 0.0 && fixedAccumulator_ + kTolerance >= step) {
        fixedAccumulator_ -= step;
        fixedTime_ += step;
        ++fixedStepCount_;
        inFixedStep_ = true;
        RunSlot(FrameSlot::FixedStep);
        inFixedStep_ = false;
    }
    // The tolerance can leave a tiny negative remainder.
    if (fixedAccumulator_ < 0.0) {
        fixedAccumulator_ = 0.0;
    }

    RunSlot(FrameSlot::ComponentStart);
    RunSlot(FrameSlot::Tasks);
    RunSlot(FrameSlot::EveryUpdate);
    RunSlot(FrameSlot::ComponentUpdate);
    RunSlot(FrameSlot::UiEvents);
    RunSlot(FrameSlot::Tweens);
    RunSlot(FrameSlot::EndOfFrame);
    RunSlot(FrameSlot::Render);
}

}  // namespace engine
