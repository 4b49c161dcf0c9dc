/*
 * Exercises the waits that end on frame boundaries: Delay, Yield, WaitUntil and WaitWhile.
 * AwaitRecording awaits one wait inside a coroutine and writes to an Outcome how it ended and in
 * which frame, while the test body drives time by calling Engine::Tick. Tests then compare frame
 * numbers, so what matters is whether a wait began between ticks, or before, during or after the
 * tasks pass of a frame. An Outcome is shared by reference with its coroutine and has to stay
 * alive until that coroutine has ended or been destroyed.
 */
#include "engine/tasks/FrameAwaitable.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/OperationCanceled.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace {

// What became of one awaited wait: the frame it ended in and how.
struct Outcome {
    // Stays -1 while the wait is pending, and FramesUntil relies on that to know when to stop
    // ticking.
    int frame = -1;
    bool canceled = false;
    std::string error;
};

// Takes a factory rather than a finished awaitable, so that creating the wait also happens inside
// the try block. The factory is a by-value parameter and therefore lives in the coroutine frame
// across the suspension.
template <class Make>
Task<> AwaitRecording(Make make, Outcome& out) {
    try {
        co_await make();
    } catch (const OperationCanceled&) {
        out.canceled = true;
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    // Reached after success, cancellation and error alike, and written last, so a non-negative
    // frame means the other fields are final.
    out.frame = Time::FrameCount();
}

// Starts a coroutine that awaits the wait made by `make` and records its outcome.
using Starter = std::function<Task<>(Outcome&)>;
// The returned Starter holds its own copy of the factory and can be started repeatedly, which lets
// several table rows share one Starter.
template <class Make>
Starter Await(Make make) {
    return [make](Outcome& out) { return AwaitRecording(make, out); };
}

// Ticks until the outcome is known, at most `limit` frames; returns frames after `start`.
int FramesUntil(Engine& engine, const Outcome& outcome, int start, double dt, int limit = 200) {
    // An outcome that is already known costs no tick at all.
    for (int i = 0; i < limit && outcome.frame < 0; ++i) {
        engine.Tick(dt);
    }
    // With a start of 0 the result is the absolute frame number; -1 means the limit ran out first.
    return outcome.frame < 0 ? -1 : outcome.frame - start;
}

TEST(FrameAwaitable, DelaysCountFrameTimesFromTheFrameAfterTheirStart) {
    struct Case {
        const char* name;
        float seconds;
        double dt;
        int expectedFrames;
    };
    const Case cases[] = {
        {"Delay(0) ends in the next frame", 0.0f, 1.0 / 60, 1},
        {"Delay(0.5) at 60 fps ends in the 30th frame", 0.5f, 1.0 / 60, 30},
        {"float 0.02 steps add up to 0.1", 0.1f, 0.02, 5},
        {"float 0.02 steps add up to 1", 1.0f, 0.02, 50},
        {"a partial frame rounds up", 0.05f, 0.02, 3},
        {"a negative delay counts as 0", -1.0f, 0.02, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.Tick(c.dt);
        Outcome outcome;
        Task<> task = AwaitRecording([&] { return Delay(c.seconds); }, outcome);
        EXPECT_EQ(FramesUntil(engine, outcome, 1, c.dt), c.expectedFrames);
    }
}

// Delay and Yield end in frame 2 wherever they start in frame 1. A predicate wait registered
// before the tasks pass is already tested in that same pass and can end in frame 1; registered
// during or after the pass, it has to wait for frame 2.
TEST(FrameAwaitable, TheFrameOfTheFirstLookDependsOnWhereTheWaitStarts) {
    enum class Start { BetweenFrames, BeforeTheTasksPass, DuringTheTasksPass, AfterTheTasksPass };
    struct Case {
        const char* name;
        Starter wait;
        Start start;
        int expectedFrame;  // the wait starts in frame 1 (or right after it, between frames)
    };
    const Starter delay0 = Await([] { return Delay(0.0f); });
    const Starter yield = Await([] { return Yield(); });
    const Starter untilTrue = Await([] { return WaitUntil([] { return true; }); });
    const Starter whileFalse = Await([] { return WaitWhile([] { return false; }); });
    const Case cases[] = {
        {"Delay(0) between frames", delay0, Start::BetweenFrames, 2},
        {"Delay(0) before the pass", delay0, Start::BeforeTheTasksPass, 2},
        {"Delay(0) during the pass", delay0, Start::DuringTheTasksPass, 2},
        {"Delay(0) after the pass", delay0, Start::AfterTheTasksPass, 2},
        {"Yield between frames", yield, Start::BetweenFrames, 2},
        {"Yield before the pass", yield, Start::BeforeTheTasksPass, 2},
        {"Yield during the pass", yield, Start::DuringTheTasksPass, 2},
        {"Yield after the pass", yield, Start::AfterTheTasksPass, 2},
        {"WaitUntil between frames", untilTrue, Start::BetweenFrames, 2},
        {"WaitUntil before the pass tests in that pass", untilTrue, Start::BeforeTheTasksPass, 1},
        {"WaitUntil during the pass", untilTrue, Start::DuringTheTasksPass, 2},
        {"WaitUntil after the pass", untilTrue, Start::AfterTheTasksPass, 2},
        {"WaitWhile before the pass tests in that pass", whileFalse, Start::BeforeTheTasksPass, 1},
        {"WaitWhile during the pass", whileFalse, Start::DuringTheTasksPass, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Outcome outcome;
        // Declared outside the switch because the hooks assign it later, from inside Tick.
        Task<> task;
        auto begin = [&] { task = c.wait(outcome); };
        switch (c.start) {
            case Start::BetweenFrames:
                engine.Tick(0.02);
                begin();
                break;
            case Start::BeforeTheTasksPass:
                // The hook runs in later frames too, so the frame check keeps the wait from being
                // started again.
                engine.AddHook(FrameSlot::ComponentStart, [&] {
                    if (engine.FrameCount() == 1) {
                        begin();
                    }
                });
                break;
            case Start::DuringTheTasksPass:
                // Resumed from a Yield in frame 1's pass, then starts the wait.
                task = [](Starter wait, Outcome& out) -> Task<> {
                    // The Starter and the Outcome come in as parameters because the lambda object
                    // is a temporary: captures would be gone by the time the coroutine resumes
                    // from this Yield.
                    co_await Yield();
                    co_await wait(out);
                }(c.wait, outcome);
                break;
            case Start::AfterTheTasksPass:
                engine.AddHook(FrameSlot::ComponentUpdate, [&] {
                    if (engine.FrameCount() == 1) {
                        begin();
                    }
                });
                break;
        }
        // Apart from the BetweenFrames cases, frame 1 itself is ticked in here, which is when the
        // hook or the Yield starts the wait.
        EXPECT_EQ(FramesUntil(engine, outcome, 0, 0.02), c.expectedFrame);
    }
}

// The counter shows when the predicate runs: 0 right after the start, then 1, 2 and 3 in the first
// three frames. The third test makes 3 < 3 false and ends the wait, so frames 4 and 5 leave the
// count at 3.
TEST(FrameAwaitable, PredicatesAreTestedOncePerUpdateAndNeverSynchronously) {
    Engine engine;
    int tests = 0;
    Outcome outcome;
    Task<> task = AwaitRecording([&] { return WaitWhile([&] { return ++tests < 3; }); }, outcome);
    EXPECT_EQ(tests, 0);
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Tick(0.02);
        EXPECT_EQ(tests, std::min(frame, 3));
    }
    EXPECT_EQ(outcome.frame, 3);

    // An exception thrown by the predicate comes out of the co_await in the waiting coroutine, not
    // out of Tick.
    Outcome failed;
    Task<> failing = AwaitRecording(
        [] { return WaitUntil([]() -> bool { throw std::runtime_error("bad test"); }); }, failed);
    engine.Tick(0.02);
    EXPECT_EQ(failed.error, "bad test");
}

// At scale 0.5 a 0.02 s tick adds 0.01 s, so 0.1 s takes 10 frames instead of 5. At scale 0 a
// scaled delay makes no progress, and FramesUntil gives up with -1.
TEST(FrameAwaitable, DelaysFollowOrIgnoreTheTimeScale) {
    struct Case {
        float timeScale;
        bool ignoreTimeScale;
        int expectedFrames;  // -1: not within 200 frames
    };
    const Case cases[] = {
        {1.0f, false, 5}, {0.5f, false, 10}, {0.5f, true, 5}, {0.0f, false, -1}, {0.0f, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.timeScale << (c.ignoreTimeScale ? " ignored" : ""));
        Engine engine;
        Time::SetTimeScale(c.timeScale);
        Outcome outcome;
        Task<> task = AwaitRecording([&] { return Delay(0.1f, {}, c.ignoreTimeScale); }, outcome);
        EXPECT_EQ(FramesUntil(engine, outcome, 0, 0.02), c.expectedFrames);
    }
}

// Binds a copy of the token into a factory without parameters, the form AwaitRecording expects.
template <class Make>
std::function<Task<>(CancellationToken, Outcome&)> WithToken(Make make) {
    return [make](CancellationToken token, Outcome& out) {
        return AwaitRecording([make, token] { return make(token); }, out);
    };
}

TEST(FrameAwaitable, ACancelledTokenEndsEveryKindOfWait) {
    struct Case {
        const char* name;
        std::function<Task<>(CancellationToken, Outcome&)> wait;
    };
    const Case cases[] = {
        {"Delay", WithToken([](CancellationToken t) { return Delay(10.0f, t); })},
        {"Delay ignoring the time scale",
         WithToken([](CancellationToken t) { return Delay(10.0f, t, true); })},
        {"Yield", WithToken([](CancellationToken t) { return Yield(t); })},
        {"WaitUntil",
         WithToken([](CancellationToken t) { return WaitUntil([] { return false; }, t); })},
        {"WaitWhile",
         WithToken([](CancellationToken t) { return WaitWhile([] { return true; }, t); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.Tick(0.02);

        // With a token cancelled beforehand, the co_await throws during the eager start, so the
        // outcome is complete before any tick.
        CancellationTokenSource before;
        before.Cancel();
        Outcome atOnce;
        Task<> first = c.wait(before.Token(), atOnce);
        EXPECT_TRUE(atOnce.canceled);
        EXPECT_EQ(atOnce.frame, 1);  // within the call, without suspending

        // Here the wait is already suspended. Cancel() leaves the coroutine alone, and the next
        // Tick, frame 2, resumes it with OperationCanceled.
        CancellationTokenSource during;
        Outcome later;
        Task<> second = c.wait(during.Token(), later);
        during.Cancel();
        EXPECT_EQ(later.frame, -1);  // seen at the next test, not inside Cancel()
        engine.Tick(0.02);
        EXPECT_TRUE(later.canceled);
        EXPECT_EQ(later.frame, 2);
        EXPECT_TRUE(second.IsCanceled() || second.IsCompleted());
    }
}

// The three waits have different lengths and starts but all fall due in frame 2: 0.04 s begun
// before frame 1, then 0.02 s and 0 s begun after it. They resume in the order they were started,
// not by duration.
TEST(FrameAwaitable, WaitsDueInOneFrameResumeInRegistrationOrder) {
    Engine engine;
    std::vector<int> order;
    auto waiter = [](float seconds, int id, std::vector<int>& out) -> Task<> {
        co_await Delay(seconds);
        out.push_back(id);
    };
    std::vector<Task<>> tasks;
    tasks.push_back(waiter(0.04f, 1, order));
    engine.Tick(0.02);
    tasks.push_back(waiter(0.02f, 2, order));
    tasks.push_back(waiter(0.0f, 3, order));
    engine.Tick(0.02);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(FrameAwaitable, ConvertsToATaskAndEndsCancelledWithoutAnEngine) {
    // Held in an optional so that the engine can be destroyed halfway through the test.
    std::optional<Engine> engine(std::in_place);
    Task<> delay = Delay(0.04f);
    EXPECT_FALSE(delay.IsCompleted());
    engine->Tick(0.02);
    EXPECT_FALSE(delay.IsCompleted());
    engine->Tick(0.02);
    EXPECT_TRUE(delay.IsCompleted());
    engine.reset();

    // With no engine there is no frame to wait for, so the task is cancelled from the start
    // instead of pending forever.
    Task<> orphan = Yield();
    EXPECT_TRUE(orphan.IsCanceled());
}

}  // namespace
}  // namespace engine
