/*
 * Drives an Engine by hand through Tick and checks what one frame does: the order of its slots,
 * its fixed steps and clocks, and hooks that change the list or throw. The hooks write to local
 * variables captured by reference, which the test compares after the ticks. The static Time
 * functions are read without naming an engine, so each test or case makes a new Engine and its
 * counts start from zero. The last tests cover how long facilities live and which engine is
 * current.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

TEST(Engine, SlotsRunInFrameOrderWithFixedStepsBeforeTheUpdate) {
    Engine engine;
    std::vector<std::string> order;
    // The slots are registered out of frame order, so the order of registration cannot produce the
    // expected result.
    const std::pair<FrameSlot, const char*> slots[] = {
        {FrameSlot::Render, "render"},           {FrameSlot::EndOfFrame, "end"},
        {FrameSlot::Tweens, "tweens"},           {FrameSlot::UiEvents, "ui"},
        {FrameSlot::ComponentUpdate, "update"},  {FrameSlot::EveryUpdate, "every"},
        {FrameSlot::Tasks, "tasks"},             {FrameSlot::ComponentStart, "start"},
        {FrameSlot::FixedStep, "fixed"},         {FrameSlot::InputLatch, "input"},
        {FrameSlot::SceneSwitch, "scene"},
    };
    for (const auto& [slot, name] : slots) {
        engine.AddHook(slot, [&order, label = std::string(name)] { order.push_back(label); });
    }
    // A frame of 0.02 s is exactly one fixed step, so "fixed" appears once.
    engine.Tick(0.02);
    const std::vector<std::string> expected = {"scene", "input", "fixed", "start", "tasks", "every",
                                               "update", "ui", "tweens", "end", "render"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(engine.FrameCount(), 1);
}

TEST(Engine, FixedStepsPerFrameFollowTheAccumulator) {
    // Time not used up by whole steps of 0.02 s carries over: a frame of 0.05 runs 2 steps and
    // leaves 0.01, so the next has 0.06 and runs 3. A clamped frame of 1/3 s holds 16 steps.
    struct Case {
        std::vector<double> frames;
        std::vector<int> stepsPerFrame;
    };
    const Case cases[] = {
        {{0.01, 0.01, 0.01}, {0, 1, 0}},
        {{0.02, 0.02}, {1, 1}},
        {{0.05, 0.05}, {2, 3}},
        {{1.0}, {16}},  // clamped to the maximum delta of 1/3 s
        {{1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60}, {0, 1, 1, 1, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        Engine engine;
        int steps = 0;
        std::int64_t total = 0;
        float deltaSeen = 0.0f;
        engine.AddHook(FrameSlot::FixedStep, [&] {
            ++steps;
            ++total;
            // The test's own total has just been raised, so equality means that the count already
            // includes the running step.
            EXPECT_EQ(Time::FixedStepCount(), total) << "counted before the step's hooks";
            // Within a fixed step DeltaTime is the step's length, not the frame's.
            deltaSeen = Time::DeltaTime();
        });
        std::vector<int> perFrame;
        for (double dt : c.frames) {
            steps = 0;
            engine.Tick(dt);
            perFrame.push_back(steps);
        }
        EXPECT_EQ(perFrame, c.stepsPerFrame);
        EXPECT_EQ(Time::FixedStepCount(), total);
        if (deltaSeen != 0.0f) {
            EXPECT_FLOAT_EQ(deltaSeen, 0.02f);
        }
    }
}

TEST(Engine, ClocksFollowTimeScaleAndClamp) {
    Engine engine;
    engine.Tick(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    Time::SetTimeScale(0.5f);
    engine.Tick(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    engine.Tick(5.0);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f);
    // The clamp comes before the scale: the 5 s frame becomes 1/3 s, and half of that, 1/6 s, is
    // added to the game time.
    EXPECT_NEAR(Time::GameTime(), 0.1 + 0.05 + 1.0 / 6.0, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 0.2 + 1.0 / 3.0, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 3);
}

TEST(Engine, HooksMayAddAndRemoveHooksWhileRunning) {
    Engine engine;
    int added = 0;
    int removed = 0;
    // Captured by reference, as the hook to remove is added only after the one that removes it.
    HookId victim = 0;
    engine.AddHook(FrameSlot::EveryUpdate, [&] {
        // Limited to frame 1, or the second tick would add one more hook and spoil the count.
        if (engine.FrameCount() == 1) {
            engine.AddHook(FrameSlot::EveryUpdate, [&] { ++added; });
            engine.RemoveHook(victim);
        }
    });
    victim = engine.AddHook(FrameSlot::EveryUpdate, [&] { ++removed; });
    engine.Tick(0.02);
    engine.Tick(0.02);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(added, 2);  // added during frame 1's slot, so it ran at the end of that pass too
}

TEST(Engine, AThrowingHookIsReportedAndTheFrameGoesOn) {
    Engine engine;
    LogCapture log;
    int reported = 0;
    // Declared after the counter it captures, so it disconnects before that counter goes away.
    auto connection = UncaughtErrors().Connect([&](const std::exception_ptr&, ErrorSource source) {
        EXPECT_EQ(source, ErrorSource::Frame);
        ++reported;
    });
    bool later = false;
    engine.AddHook(FrameSlot::EveryUpdate, [] { throw std::runtime_error("boom"); });
    engine.AddHook(FrameSlot::Tweens, [&] { later = true; });
    engine.Tick(0.02);
    EXPECT_TRUE(later);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(log.Count(LogLevel::Exception, "boom"), 1);
}

// Counts in static members, because the object is already gone when the test reads the numbers.
struct CountingFacility : Facility {
    explicit CountingFacility(Engine&) {}
    ~CountingFacility() override { ++destroyed; }
    void Shutdown() override { ++shutdown; }
    static inline int destroyed = 0;
    static inline int shutdown = 0;
};

TEST(Engine, FacilitiesAreMadeOnceAndShutDownBeforeDestruction) {
    // Statics outlive a test, so a repeated run in the same process must start them at zero again.
    CountingFacility::destroyed = CountingFacility::shutdown = 0;
    {
        Engine engine;
        // FindFacility only looks; it is GetFacility that makes the facility on first use.
        EXPECT_EQ(engine.FindFacility<CountingFacility>(), nullptr);
        auto& a = engine.GetFacility<CountingFacility>();
        auto& b = engine.GetFacility<CountingFacility>();
        EXPECT_EQ(&a, &b);
        EXPECT_EQ(engine.FindFacility<CountingFacility>(), &a);
    }
    EXPECT_EQ(CountingFacility::shutdown, 1);
    EXPECT_EQ(CountingFacility::destroyed, 1);
}

TEST(Engine, TheNewestLiveEngineIsCurrent) {
    auto first = std::make_unique<Engine>();
    {
        Engine second;
        EXPECT_EQ(&Engine::Current(), &second);
        // An older engine can take over again, and it stays current when the newer one is
        // destroyed.
        first->MakeCurrent();
        EXPECT_EQ(&Engine::Current(), first.get());
    }
    EXPECT_EQ(&Engine::Current(), first.get());
    first.reset();
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
    EXPECT_THROW(Engine::Current(), InvalidOperationException);
}

}  // namespace
}  // namespace engine
