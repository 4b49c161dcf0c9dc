/*
 * Checks when the tick streams deliver within a frame and how their subscriptions begin and end. A
 * test builds an Engine, subscribes to EveryUpdate, EveryFixedUpdate or Interval, and moves time
 * forward by calling Tick with a chosen step. Subscriptions attach to the engine alive at that
 * moment, so the engine must exist before Subscribe is called. The returned handle keeps the
 * subscription going, and releasing it ends the delivery.
 */
#include "engine/reactive/Observable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reactive/Disposable.h"
#include "engine/tasks/FrameAwaitable.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace {

TEST(Observable, UpdateOrderIsFixedStepsThenTasksThenPerFrameSubscribersThenComponents) {
    Engine engine;
    std::vector<std::string> order;
    auto fixed =
        Observable::EveryFixedUpdate().Subscribe([&](std::int64_t) { order.push_back("fixed"); });
    auto every =
        Observable::EveryUpdate().Subscribe([&](std::int64_t) { order.push_back("every"); });
    engine.AddHook(FrameSlot::ComponentStart, [&] { order.push_back("start"); });
    engine.AddHook(FrameSlot::ComponentUpdate, [&] { order.push_back("update"); });
    auto interval =
        Observable::Interval(0.0f).Subscribe([&](std::int64_t) { order.push_back("interval"); });
    // The vector is passed as a parameter and not captured. The lambda is a temporary that is gone
    // after this statement, and a resumed coroutine would reach its captures through that dead
    // object; the parameter is kept in the coroutine's own frame.
    Task<> task = [](std::vector<std::string>& out) -> Task<> {
        for (;;) {
            co_await Yield();
            out.push_back("task");
        }
    }(order);
    // A time of 0.04 holds two fixed steps of 0.02, hence "fixed" twice. The subscriptions above
    // were made in a different order from the expected one, so the position in the frame decides
    // and not the order of registration.
    engine.Tick(0.04);
    const std::vector<std::string> expected = {"fixed", "fixed", "start", "interval",
                                               "task",  "every", "update"};
    EXPECT_EQ(order, expected);
}

TEST(Observable, EveryUpdateSubscribersStartAndStopAsThePassAllows) {
    Engine engine;
    std::vector<std::string> log;
    DisposablePtr added;
    DisposablePtr removed;
    DisposablePtr fromScene;
    // This slot runs before the per-frame subscribers are called, so a subscription made here
    // receives tick 0 in the same frame.
    engine.AddHook(FrameSlot::SceneSwitch, [&] {
        if (engine.FrameCount() == 1) {  // as while a scene is built at the start of the frame
            fromScene = Observable::EveryUpdate().Subscribe(
                [&](std::int64_t n) { log.push_back("scene " + std::to_string(n)); });
        }
    });
    DisposablePtr first = Observable::EveryUpdate().Subscribe([&](std::int64_t n) {
        log.push_back("first " + std::to_string(n));
        if (n == 0) {
            // The released subscriber comes later in the same pass and must not be called any
            // more. The one added next waits for the following frame, where it starts from 0
            // because every subscription counts its own ticks.
            removed.reset();
            added = Observable::EveryUpdate().Subscribe(
                [&](std::int64_t m) { log.push_back("added " + std::to_string(m)); });
        }
    });
    removed = Observable::EveryUpdate().Subscribe([&](std::int64_t) { log.push_back("removed"); });
    engine.Tick(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"first 0", "scene 0"}));
    log.clear();
    engine.Tick(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "scene 1", "added 0"}));
}

TEST(Observable, AThrowingSubscriberIsReportedAndEndsAlone) {
    struct Case {
        const char* name;
        TickStream stream;
    };
    // The streams are created before the engines of the loop, so they attach to an engine at
    // Subscribe and can be kept in a table.
    const Case cases[] = {
        {"EveryUpdate", Observable::EveryUpdate()},
        {"EveryFixedUpdate", Observable::EveryFixedUpdate()},
        {"Interval", Observable::Interval(0.02f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        LogCapture log;
        int frameErrors = 0;
        auto connection =
            UncaughtErrors().Connect([&](const std::exception_ptr&, ErrorSource source) {
                frameErrors += source == ErrorSource::Frame ? 1 : 0;
            });
        int thrown = 0;
        int others = 0;
        auto failing = c.stream.Subscribe([&](std::int64_t) {
            ++thrown;
            throw std::runtime_error("broken pipeline");
        });
        auto healthy = c.stream.Subscribe([&](std::int64_t) { ++others; });
        for (int i = 0; i < 4; ++i) {
            engine.Tick(0.02);
        }
        // Four frames run but the handler throws once, since its subscription ends with the first
        // exception.
        EXPECT_EQ(thrown, 1);
        EXPECT_EQ(frameErrors, 1);
        EXPECT_EQ(log.Count(LogLevel::Exception, "broken pipeline"), 1);
        // A lower bound, which tolerates one missed tick in four frames. What matters is that this
        // subscriber goes on after its neighbour has failed.
        EXPECT_GE(others, 3);
    }
}

TEST(Observable, IntervalTicksOncePerWholePeriodOnScaledTime) {
    struct Case {
        const char* name;
        float period;
        double dt;
        float timeScale;
        std::vector<int> ticksPerFrame;
    };
    // In the second row the elapsed time goes 0.02, 0.04, 0.06: one tick, with 0.01 left over. It
    // then goes 0.03, 0.05 and ticks after two frames instead of three. In the scaled row a frame
    // adds 0.02 * 0.5 = 0.01, so a period of 0.04 takes four frames.
    const Case cases[] = {
        {"one period after subscription", 0.06f, 0.02, 1.0f, {0, 0, 1, 0, 0, 1}},
        {"the surplus carries over", 0.05f, 0.02, 1.0f, {0, 0, 1, 0, 1, 0, 0, 1}},
        {"several periods in one frame", 0.01f, 0.02, 1.0f, {2, 2}},
        {"scaled time", 0.04f, 0.02, 0.5f, {0, 0, 0, 1}},
        {"a zero period ticks every frame", 0.0f, 0.02, 1.0f, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Time::SetTimeScale(c.timeScale);
        // One frame passes before the subscription. If the period were counted from the start of
        // the engine, the first row would tick one frame too early.
        engine.Tick(c.dt);
        int ticks = 0;
        std::int64_t last = -1;
        auto subscription = Observable::Interval(c.period).Subscribe([&](std::int64_t n) {
            ++ticks;
            EXPECT_EQ(n, last + 1);
            last = n;
        });
        std::vector<int> perFrame;
        for (std::size_t i = 0; i < c.ticksPerFrame.size(); ++i) {
            // The count starts again for each frame, while last carries on, so the tick numbers
            // must run without gaps across frames and also within a frame that ticks twice.
            ticks = 0;
            engine.Tick(c.dt);
            perFrame.push_back(ticks);
        }
        EXPECT_EQ(perFrame, c.ticksPerFrame);
    }
}

TEST(Observable, FixedUpdateTicksOncePerFixedStepAndEndsWithItsHandle) {
    Engine engine;
    std::vector<std::int64_t> ticks;
    DisposablePtr subscription =
        Observable::EveryFixedUpdate().Subscribe([&](std::int64_t n) { ticks.push_back(n); });
    engine.Tick(0.05);   // two fixed steps
    engine.Tick(0.005);  // none: the accumulator holds 0.015
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1}));
    subscription.reset();
    // With the 0.015 left over this makes 0.065, enough for three more steps, so the unchanged
    // size shows that the released handle receives nothing.
    engine.Tick(0.05);
    EXPECT_EQ(ticks.size(), 2u);
}

TEST(Observable, HandlesMayOutliveTheEngine) {
    // Held in an optional so that the engine can be destroyed while the handles are still in
    // scope.
    std::optional<Engine> engine(std::in_place);
    // Serves as a probe: both handlers hold a copy, so the use count returns to 1 when both have
    // been destroyed.
    auto capture = std::make_shared<int>(0);
    DisposablePtr every =
        Observable::EveryUpdate().Subscribe([capture](std::int64_t) { ++*capture; });
    DisposablePtr interval =
        Observable::Interval(0.5f).Subscribe([capture](std::int64_t) { ++*capture; });
    engine->Tick(0.02);
    engine.reset();
    EXPECT_EQ(capture.use_count(), 1);  // the subscribers went with the engine
    // Ends one handle by Dispose and the other by release, as neither may touch the engine that is
    // gone.
    every->Dispose();
    interval.reset();
}

}  // namespace
}  // namespace engine
