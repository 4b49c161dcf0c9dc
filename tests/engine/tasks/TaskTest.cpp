/*
 * Pins down the contract of the coroutine types: eager start, synchronous resumption of awaiters,
 * storage of errors in the task, and what happens to suspended coroutines when whatever they wait
 * for goes away. TaskCompletionSource lets a test complete a task by hand, with no engine
 * involved; where Yield or Delay is used, an Engine must exist and be ticked. Coroutines append to
 * a shared log, so the order of entries shows the order of execution. Later tests count destroyed
 * locals to prove that abandoned coroutine frames are released.
 */
#include "engine/tasks/Task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/tasks/FrameAwaitable.h"
#include "engine/tasks/Lazy.h"
#include "engine/tasks/OperationCanceled.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/WhenAll.h"

namespace engine {
namespace {

using Log_ = std::vector<std::string>;

// Records the reports of uncaught errors made during its lifetime.
struct ReportRecorder {
    LogCapture log;
    std::vector<std::pair<std::string, ErrorSource>> reports;
    // Declared last, so it is created after the vector its handler fills and destroyed before it.
    // The handler captures this, so a recorder must stay at the address where it was constructed.
    EventConnection connection =
        UncaughtErrors().Connect([this](const std::exception_ptr& e, ErrorSource source) {
            // Rethrowing is the way to get at the message behind an exception_ptr.
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                reports.emplace_back(ex.what(), source);
            }
        });
};

// The first entry is logged before the call returns; the second needs a tick, because Yield
// suspends until the next frame.
TEST(Task, StartsEagerlyAndRunsSynchronouslyToItsFirstSuspension) {
    Engine engine;
    Log_ log;
    auto body = [](Log_& out) -> Task<> {
        out.push_back("start");
        co_await Yield();
        out.push_back("resumed");
    };
    Task<> task = body(log);
    EXPECT_EQ(log, Log_{"start"});
    EXPECT_FALSE(task.IsCompleted());
    engine.Tick(0.02);
    EXPECT_EQ(log, (Log_{"start", "resumed"}));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
}

// There is no engine here: SetResult alone drives the awaiters. Each returns 5 + 2 = 7.
TEST(Task, CompletionResumesAwaitersSynchronouslyAndCompletedTasksDoNotSuspend) {
    TaskCompletionSource<int> source;
    Log_ log;
    auto awaiter = [](Task<int> inner, Log_& out, std::string name) -> Task<int> {
        out.push_back(name + " waits");
        const int value = co_await inner;
        out.push_back(name + " got " + std::to_string(value));
        // Awaiting a completed task goes straight on, which is why "a continued at once" is logged
        // before "b got 5".
        const int more = co_await Task<int>::FromResult(2);
        out.push_back(name + " continued at once");
        co_return value + more;
    };
    Task<int> first = awaiter(source.Task(), log, "a");
    Task<int> second = awaiter(source.Task(), log, "b");
    EXPECT_EQ(log, (Log_{"a waits", "b waits"}));

    source.SetResult(5);  // both awaiters run inside this call, in the order they began to await
    EXPECT_EQ(log, (Log_{"a waits", "b waits", "a got 5", "a continued at once", "b got 5",
                         "b continued at once"}));
    EXPECT_EQ(first.Result(), 7);
    EXPECT_EQ(second.Result(), 7);

    Task<int> late =
        awaiter(source.Task(), log, "c");  // the source's task is complete: no suspension
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.Result(), 7);
}

// Checks that an exception passes through each co_await up to the first handler, whether it was
// thrown before or after the innermost suspension.
TEST(Task, ErrorsTravelThroughNestedAwaits) {
    Engine engine;
    struct Chain {
        static Task<int> Inner(bool beforeSuspending) {
            // The function is a coroutine on this path too, so the throw is stored in its task and
            // surfaces at the caller's co_await.
            if (beforeSuspending) {
                throw std::runtime_error("early");
            }
            co_await Yield();
            throw std::runtime_error("deep");
        }
        // When Inner fails, the addition is skipped and the same exception becomes the outcome of
        // this task.
        static Task<int> Middle(bool early) { co_return co_await Inner(early) + 1; }
        static Task<std::string> Outer(bool early) {
            try {
                co_await Middle(early);
            } catch (const std::runtime_error& e) {
                co_return std::string("caught ") + e.what();
            }
            co_return "nothing";
        }
    };
    Task<std::string> early = Chain::Outer(true);  // stored in the task, not thrown at the call
    ASSERT_TRUE(early.IsCompleted());
    EXPECT_EQ(early.Result(), "caught early");

    // Two independent chains, each with its own Inner. One tick resumes both: Outer turns the
    // error into a string, while the bare Middle keeps it and rethrows it from Result().
    Task<int> middle = Chain::Middle(false);
    Task<std::string> outer = Chain::Outer(false);
    engine.Tick(0.02);
    EXPECT_EQ(outer.Result(), "caught deep");
    EXPECT_TRUE(middle.IsFaulted());
    EXPECT_THROW(static_cast<void>(middle.Result()), std::runtime_error);

    Task<> failed = Task<>::FromException(std::make_exception_ptr(std::logic_error("given")));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::logic_error);
    // The type of the exception decides the state: OperationCanceled makes a task cancelled, not
    // faulted.
    Task<> canceled = Task<>::FromException(std::make_exception_ptr(OperationCanceled()));
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_FALSE(canceled.IsFaulted());
}

// The handle is discarded while the coroutine is suspended, yet the body still finishes. A delay
// of 0.05 s at 0.02 s per frame is due in the third tick.
TEST(Task, ADroppedTaskKeepsRunning) {
    Engine engine;
    int finished = 0;
    auto body = [](int& done) -> Task<> {
        co_await Delay(0.05f);
        ++done;
    };
    static_cast<void>(Task<>(body(finished)));  // dropped at once
    for (int i = 0; i < 3; ++i) {
        engine.Tick(0.02);
    }
    EXPECT_EQ(finished, 1);
}

// An error counts as unobserved when the task is let go without anyone reading it. Forgetting a
// task that has already failed reports at once; a later failure is reported in the frame where it
// happens. Cancellation is not an error and yields no report.
TEST(Task, UnobservedErrorsAreReportedButCancellationIsNot) {
    struct Case {
        const char* name;
        std::function<Task<>()> start;
        bool forget;
        int expectedReportsAtOnce;
        int expectedReportsAfterAFrame;
    };
    auto failLater = []() -> Task<> {
        co_await Yield();
        throw std::runtime_error("later failure");
    };
    auto failNow = []() -> Task<> {
        throw std::runtime_error("sync failure");
        // Unreachable, but its presence makes the lambda a coroutine. Without it the exception
        // would escape from the call instead of being stored in the task.
        co_return;
    };
    auto cancelLater = []() -> Task<> {
        co_await Yield();
        throw OperationCanceled();
    };
    const Case cases[] = {
        {"forgotten, fails in a later frame", failLater, true, 0, 1},
        {"forgotten, already failed", failNow, true, 1, 1},
        {"forgotten, cancelled", cancelLater, true, 0, 0},
        {"kept and read", failLater, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        // Must exist before the task starts, since the case that has already failed reports during
        // Forget().
        ReportRecorder recorder;
        Task<> task = c.start();
        if (c.forget) {
            task.Forget();
        }
        EXPECT_EQ(recorder.reports.size(), static_cast<std::size_t>(c.expectedReportsAtOnce));
        engine.Tick(0.02);
        if (!c.forget) {
            // Reading the exception marks it as observed, so dropping the handle on the next line
            // reports nothing.
            EXPECT_TRUE(task.Exception() != nullptr);
            task = {};
        }
        ASSERT_EQ(recorder.reports.size(), static_cast<std::size_t>(c.expectedReportsAfterAFrame));
        if (!recorder.reports.empty()) {
            EXPECT_EQ(recorder.reports[0].second, ErrorSource::UnobservedTask);
            // The error handler and the log should both have received the error, the log exactly
            // once.
            EXPECT_EQ(recorder.log.Count(LogLevel::Exception, recorder.reports[0].first), 1);
        }
    }
}

// Both awaiters arrive before the source completes and share one run of the factory. The third
// comes after completion and gets the stored outcome, be it value or exception, without a second
// run.
TEST(Lazy, RunsItsFactoryOnceOnTheFirstAwaitAndSharesTheOutcome) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing factory" : "succeeding factory");
        TaskCompletionSource<int> source;
        int runs = 0;
        // Hands out the source's task, so the test decides when and how the shared run ends.
        Lazy<int> lazy([&]() -> Task<int> {
            ++runs;
            return source.Task();
        });
        Log_ log;
        auto awaiter = [](Lazy<int>& shared, Log_& out) -> Task<> {
            try {
                out.push_back("got " + std::to_string(co_await shared));
            } catch (const std::runtime_error& e) {
                out.push_back(e.what());
            }
        };
        EXPECT_EQ(runs, 0);
        Task<> a = awaiter(lazy, log);
        Task<> b = awaiter(lazy, log);
        EXPECT_EQ(runs, 1);
        if (fails) {
            source.SetException(std::make_exception_ptr(std::runtime_error("load failed")));
        } else {
            source.SetResult(3);
        }
        Task<> late = awaiter(lazy, log);
        EXPECT_EQ(runs, 1);
        const std::string each = fails ? "load failed" : "got 3";
        EXPECT_EQ(log, (Log_{each, each, each}));
    }
}

// Wrong use surfaces as InvalidOperationException, which callers can catch, and reading a pending
// result throws instead of blocking.
TEST(Task, MisuseRaisesTheEnginesExceptionsInEveryBuild) {
    using ::testing::HasSubstr;
    using ::testing::ThrowsMessage;
    Task<int> empty;
    EXPECT_THAT([&] { empty.IsCompleted(); }, ThrowsMessage<InvalidOperationException>(HasSubstr("use of an empty task")));
    // The misuse happens inside a coroutine, so the call itself succeeds and the exception waits
    // in the returned task until Result() is read.
    auto awaitEmpty = [](Task<int>& task) -> Task<int> { co_return co_await task; };
    Task<int> awaiting = awaitEmpty(empty);
    EXPECT_THAT([&] { awaiting.Result(); }, ThrowsMessage<InvalidOperationException>(HasSubstr("use of an empty task")));

    TaskCompletionSource<int> source;
    TaskCompletionSource<void> voidSource;
    Task<int> pending = source.Task();
    Task<> pendingVoid = voidSource.Task();
    EXPECT_THAT([&] { pending.Result(); }, ThrowsMessage<InvalidOperationException>(HasSubstr("has not completed")));
    EXPECT_THROW(pendingVoid.Result(), InvalidOperationException);
    // The failed read above did no harm: the task can still complete and deliver its value.
    source.SetResult(4);
    EXPECT_EQ(pending.Result(), 4);

    // A factory that awaits its own Lazy while it starts fails that run instead of recursing.
    std::unique_ptr<Lazy<int>> lazy;
    // The factory captures the pointer by reference, since the Lazy it awaits does not exist yet
    // when the lambda is created.
    lazy = std::make_unique<Lazy<int>>([&]() -> Task<int> { co_return co_await *lazy; });
    Task<int> run = lazy->Task();
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_THAT([&] { run.Result(); }, ThrowsMessage<InvalidOperationException>(HasSubstr("awaited by its own factory")));
}

// The second task completes first, yet the results come out as {1, 2}, following the input order.
// An empty list has nothing to wait for and is complete at once.
TEST(WhenAll, WaitsForEveryTaskAndKeepsTheOrderGiven) {
    TaskCompletionSource<int> a;
    TaskCompletionSource<int> b;
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{a.Task(), b.Task()});
    b.SetResult(2);
    EXPECT_FALSE(all.IsCompleted());
    a.SetResult(1);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompleted());
}

// The cancellation comes first in both position and time, but the fault wins. The combined task
// stays pending until the last input completes; it ends as cancelled only when there is a
// cancellation and no fault.
TEST(WhenAll, FailsWithTheFirstFaultOnlyOnceAllHaveCompleted) {
    TaskCompletionSource<> canceled;
    TaskCompletionSource<> faulted;
    TaskCompletionSource<> late;
    Task<> all = WhenAll({canceled.Task(), faulted.Task(), late.Task()});
    canceled.SetCanceled();
    faulted.SetException(std::make_exception_ptr(std::runtime_error("second")));
    EXPECT_FALSE(all.IsCompleted());
    late.SetResult();
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Result(), std::runtime_error);

    TaskCompletionSource<> only;
    Task<> cancelledAll = WhenAll({only.Task(), Task<>::CompletedTask()});
    only.SetCanceled();
    EXPECT_TRUE(cancelledAll.IsCanceled());
}

// The first completion wins. Later Try calls return false, SetResult throws, and the stored value
// stays "first".
TEST(TaskCompletionSource, CompletesOnceAndReportsLaterAttempts) {
    TaskCompletionSource<std::string> source;
    Task<std::string> task = source.Task();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(source.TrySetResult("first"));
    EXPECT_FALSE(source.TrySetResult("second"));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetResult("third"), InvalidOperationException);
    EXPECT_EQ(task.Result(), "first");

    TaskCompletionSource<> canceled;
    canceled.SetCanceled();
    EXPECT_TRUE(canceled.Task().IsCanceled());
    EXPECT_THROW(canceled.Task().Result(), OperationCanceled);
}

// Counts the destruction of coroutine locals.
struct Tracker {
    explicit Tracker(int& counter) : destroyed(&counter) {}
    // Not copyable, so one constructed tracker adds exactly one to the counter.
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;
    ~Tracker() { ++*destroyed; }
    // Points into the test body, so the counter has to outlive the coroutine frames that hold
    // trackers.
    int* destroyed;
};

// Coroutines that stay suspended until they are destroyed. Outer awaits Middle, which awaits
// Inner, so one chain owns three trackers; OwnSource owns one. A log entry would mean that a
// coroutine was resumed instead of merely destroyed.
struct Teardown {
    static Task<int> Inner(int& destroyed, Log_& log) {
        Tracker tracker(destroyed);
        auto buffer = std::make_unique<std::vector<int>>(1000);  // a leak here shows under asan
        // Far longer than the single 0.02 s tick the test makes, so the chain is still pending
        // when the engine goes.
        co_await Delay(10.0f);
        log.push_back("inner resumed");
        co_return 1;
    }
    static Task<int> Middle(int& destroyed, Log_& log) {
        Tracker tracker(destroyed);
        const int value = co_await Inner(destroyed, log);
        log.push_back("middle resumed");
        co_return value;
    }
    static Task<> Outer(int& destroyed, Log_& log) {
        Tracker tracker(destroyed);
        co_await Middle(destroyed, log);
        log.push_back("outer resumed");
    }
    static Task<> OwnSource(int& destroyed, Log_& log) {
        Tracker tracker(destroyed);
        TaskCompletionSource<> source;  // held by the very frame that awaits it
        // Nobody outside can complete this source, so the wait can end only through destruction of
        // the frame.
        co_await source.Task();
        log.push_back("own source resumed");
    }
};

// Destroying the engine has to free whole chains, including forgotten ones and one that owns its
// own source. The count of 7 is two Outer chains with three trackers each plus one for OwnSource.
TEST(Task, PendingChainsAreDestroyedWithoutResumingWhenTheEngineGoes) {
    int destroyed = 0;
    Log_ log;
    ReportRecorder recorder;
    // The task and the recorder are declared outside the engine's scope, so the final state and
    // any report made during teardown can be checked afterwards.
    Task<> kept;
    {
        Engine engine;
        kept = Teardown::Outer(destroyed, log);
        Teardown::Outer(destroyed, log).Forget();
        Teardown::OwnSource(destroyed, log).Forget();
        engine.Tick(0.02);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 7);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(kept.IsCanceled());
    EXPECT_TRUE(recorder.reports.empty());
}

// The coroutine holds a Task of its own, but that does not keep the wait alive: once the source is
// gone nothing can complete it, so the frame is destroyed and its task reads as cancelled.
TEST(Task, AwaitersOfASourceThatGoesAwayAreDestroyed) {
    int destroyed = 0;
    Log_ log;
    auto awaiter = [](Task<> task, int& counter, Log_& out) -> Task<> {
        Tracker tracker(counter);
        co_await task;
        out.push_back("resumed");
    };
    Task<> waiting;
    {
        TaskCompletionSource<> source;
        waiting = awaiter(source.Task(), destroyed, log);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine
