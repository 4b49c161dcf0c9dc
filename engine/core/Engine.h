#pragma once
// The engine: the facilities of one running game and its frame loop.
//
// One engine is current at a time (the last one constructed, or the one made current); game code
// reaches it through static accessors such as Time::DeltaTime(). Tests construct their own engine.
//
// Engine::Tick(realSeconds) runs one frame, in this fixed order of slots:
//   1. FrameCount() becomes N (1 in the first frame).
//   2. SceneSwitch      a scene switch requested in an earlier frame is carried out.
//   3. (time)           unscaled delta = real seconds clamped to [0, MaximumDelta];
//                       delta = unscaled delta x time scale; the clocks advance.
//   4. InputLatch       this frame's pointer, touch and key state is latched.
//   5. FixedStep        run once per fixed step: the accumulator gains delta, and while it holds at
//                       least FixedDeltaTime the hooks run and it loses one step.
//   6. ComponentStart, Tasks, EveryUpdate, ComponentUpdate, UiEvents, Tweens (the update phase).
//   7. EndOfFrame       destructions requested in this frame, and timed ones now due, happen.
//   8. Render           when a renderer is attached.
//
// Later modules plug into the slots as facilities (see Facility<T>()); within one slot, hooks run
// in the order they were added.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"

namespace engine {

enum class FrameSlot : std::uint8_t {
    SceneSwitch,
    InputLatch,
    FixedStep,
    ComponentStart,
    Tasks,
    EveryUpdate,
    ComponentUpdate,
    UiEvents,
    Tweens,
    EndOfFrame,
    Render,
};
inline constexpr int kFrameSlotCount = static_cast<int>(FrameSlot::Render) + 1;

struct EngineSettings {
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    // Frames per second the platform application aims at; -1 leaves it to the platform.
    int targetFrameRate = -1;
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    // Size of the screen (the window's drawable area) in pixels, kept up to date by the platform.
    int screenWidth = 1280;
    int screenHeight = 720;
    // Run settings read by Platform::IsEditor() and Platform::IsMobilePlatform().
    bool isEditor = true;
    bool isMobilePlatform = false;
};

// A facility is a per-engine service of a later module (scheduler, scene manager, input, ...).
// It is made on first request with its engine, and destroyed with the engine in the reverse of
// creation order, after every facility has been shut down (also in reverse order). Shutdown() is
// where a facility lets go of user content (pending coroutines, scene objects) while every other
// facility still exists.
class Facility {
public:
    virtual ~Facility() = default;
    virtual void Shutdown() {}
};

using HookId = std::uint64_t;

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; InvalidOperationException when there is none.
    static Engine& Current();
    static Engine* TryCurrent() noexcept;
    void MakeCurrent() noexcept;

    // Runs one frame with the given real frame time in seconds.
    void Tick(double realSeconds);

    HookId AddHook(FrameSlot slot, std::function<void()> hook);
    void RemoveHook(HookId id);

    template <class T>
    T& GetFacility();
    template <class T>
    T* FindFacility() const noexcept;

    // True while the destructor is tearing facilities down.
    bool IsShuttingDown() const noexcept { return shuttingDown_; }

    // Frame and clocks.
    int FrameCount() const noexcept { return frameCount_; }
    float DeltaTime() const noexcept { return inFixedStep_ ? settings_.fixedDeltaTime : deltaTime_; }
    float UnscaledDeltaTime() const noexcept { return unscaledDeltaTime_; }
    float FixedDeltaTime() const noexcept { return settings_.fixedDeltaTime; }
    double GameTime() const noexcept { return gameTime_; }
    double UnscaledTime() const noexcept { return unscaledTime_; }
    double FixedTime() const noexcept { return fixedTime_; }
    // Fixed steps run since the engine started; it grows before each step's hooks run.
    std::int64_t FixedStepCount() const noexcept { return fixedStepCount_; }
    bool InFixedStep() const noexcept { return inFixedStep_; }

    RandomGenerator& RandomSource() noexcept { return random_; }
    UncaughtErrorEvent& UncaughtErrors() noexcept { return uncaughtErrors_; }

    EngineSettings& Settings() noexcept { return settings_; }
    const EngineSettings& Settings() const noexcept { return settings_; }

private:
    struct Hook {
        HookId id;
        std::function<void()> fn;
    };
    struct FacilitySlot {
        std::unique_ptr<Facility> facility;
    };

    static std::size_t NextFacilityIndex() noexcept;
    template <class T>
    static std::size_t FacilityIndex() noexcept {
        static const std::size_t index = NextFacilityIndex();
        return index;
    }
    Facility* FacilityAt(std::size_t index) const noexcept {
        return index < facilities_.size() ? facilities_[index] : nullptr;
    }
    void StoreFacility(std::size_t index, std::unique_ptr<Facility> facility);
    void RunSlot(FrameSlot slot);

    EngineSettings settings_;
    RandomGenerator random_;
    UncaughtErrorEvent uncaughtErrors_;
    int frameCount_ = 0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double gameTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    std::int64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
    bool shuttingDown_ = false;
    HookId nextHookId_ = 1;
    // Hooks live at stable addresses, so a hook may add or remove hooks while its slot runs.
    std::vector<std::unique_ptr<Hook>> hooks_[kFrameSlotCount];
    int runningSlots_ = 0;
    bool hooksRemoved_ = false;
    std::vector<Facility*> facilities_;               // by facility index, for O(1) lookup
    std::vector<std::unique_ptr<Facility>> created_;  // in creation order
};

template <class T>
T& Engine::GetFacility() {
    const std::size_t index = FacilityIndex<T>();
    if (Facility* existing = FacilityAt(index)) {
        return static_cast<T&>(*existing);
    }
    auto facility = std::make_unique<T>(*this);
    T& ref = *facility;
    StoreFacility(index, std::move(facility));
    return ref;
}

template <class T>
T* Engine::FindFacility() const noexcept {
    return static_cast<T*>(FacilityAt(FacilityIndex<T>()));
}

}  // namespace engine
