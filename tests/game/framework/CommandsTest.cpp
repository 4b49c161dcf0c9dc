/*
 * Checks how commands run singly and in composites, how the runner stops them, and how an injector
 * walks them. Test commands append their start, end and cancellation to a shared journal, and most
 * tests compare that journal with the expected order. Commands without a delay finish inside the
 * call, while the others need engine ticks. Errors travel inside the returned task, so a test
 * looks at the task's state first and reads the error through its result.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CodeBase/Data/Static/Models/Enemies/Waves/CompositeCommand.h"
#include "CodeBase/Logic/General/Commands/Injector/BaseCommandDependencyInjector.h"
#include "CodeBase/Logic/General/Systems/Commands/CommandRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/tasks/FrameAwaitable.h"
#include "engine/tasks/OperationCanceled.h"

namespace CodeBase {
namespace {

// Shared by the commands of a test; the fixture's constructor empties it, so no entries carry over
// from the test before.
std::vector<std::string> g_journal;

// Completes at once, or after `seconds` of game time when given; fails when told to.
class StepCommand final : public ICommand {
public:
    // A negative time means no wait at all. Zero is different: it still awaits a delay.
    explicit StepCommand(std::string name, float seconds = -1.0f, bool fails = false)
        : Name(std::move(name)), _seconds(seconds), _fails(fails) {}

    engine::Task<> ExecuteAsync(engine::CancellationToken cancellationToken) override {
        return Run(Name, _seconds, _fails, std::move(cancellationToken));
    }

    std::string Name;

private:
    // Static, with parameters taken by value: the coroutine frame owns copies, so the task stays
    // valid even if the command object is destroyed while it waits.
    static engine::Task<> Run(std::string name, float seconds, bool fails,
                              engine::CancellationToken token) {
        g_journal.push_back(name + ".start");
        // The token is used only for the delay, so a command without one runs to its end even when
        // cancellation was already requested.
        if (seconds >= 0.0f) {
            try {
                co_await engine::Delay(seconds, token);
            } catch (const engine::OperationCanceled&) {
                g_journal.push_back(name + ".canceled");
                // Rethrown after the note, so that whoever awaits this command sees the
                // cancellation and does not carry on as after a success.
                throw;
            }
        }
        // Comes after the wait, so a failing command leaves a start entry but never a done entry.
        if (fails) {
            throw std::runtime_error(name + " failed");
        }
        g_journal.push_back(name + ".done");
    }

    float _seconds;
    bool _fails;
};

std::shared_ptr<ICommand> Step(std::string name, float seconds = -1.0f, bool fails = false) {
    return std::make_shared<StepCommand>(std::move(name), seconds, fails);
}

// Records what the base class passes to the single-command overload. Declaring Inject here hides
// the inherited overloads for lists, which is why the test calls them through the interface.
class NameInjector final : public BaseCommandDependencyInjector {
public:
    void Inject(ICommand* command) override {
        // The cast gives null both for a null command and for one of another type, so both are
        // recorded as "null".
        auto* step = dynamic_cast<StepCommand*>(command);
        seen.push_back(step ? step->Name : "null");
    }
    std::vector<std::string> seen;
};

class CommandsTest : public ::testing::Test {
protected:
    CommandsTest() { g_journal.clear(); }

    engine::Engine engine;
    CommandRunner runner;
};

TEST_F(CommandsTest, ASynchronousCommandCompletesBeforeTheCallbackAndRunAsyncWithinTheCall) {
    // The nested composite names CommandArray explicitly because make_shared cannot deduce a type
    // from a bare braced list.
    CompositeCommand wave(
        {Step("a"), std::make_shared<CompositeCommand>(CompositeCommand::CommandArray{Step("b")}),
         Step("c")});
    std::any received;
    engine::Task<> run = runner.RunAsync(wave, [&](const std::any& command) {
        g_journal.push_back("callback");
        received = command;
    });
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(run.IsFaulted());
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a.start", "a.done", "b.start", "b.done",
                                                   "c.start", "c.done", "callback"}));
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, which lets
    // the next line report it.
    const CompositeCommand* copy = std::any_cast<CompositeCommand>(&received);
    ASSERT_NE(copy, nullptr) << "a value-type command arrives as a copy";
    EXPECT_EQ(copy->Commands, wave.Commands) << "the copy shares the array";

    std::shared_ptr<ICommand> single = Step("d");
    runner.RunAsync(single, [&](const std::any& command) { received = command; }).Forget();
    // A command passed as a shared pointer arrives as that same pointer, not as a copy of the
    // command. This form of any_cast throws if the stored type differs.
    EXPECT_EQ(std::any_cast<std::shared_ptr<ICommand>>(received), single);
}

TEST_F(CommandsTest, StopCancelsTheRunningWaitEndsTheCompositeAndRunAsyncSucceeds) {
    CompositeCommand wave({Step("wait", 1.0f), Step("after")});
    engine::Task<> run = runner.RunAsync(wave);
    // With the second tick, 0.5 s pass in total, short of the 1 s wait, so the run can only have
    // ended through Stop and not because its time ran out.
    engine.Tick(0.25);
    EXPECT_FALSE(run.IsCompleted());
    runner.Stop();
    engine.Tick(0.25);
    ASSERT_TRUE(run.IsCompleted());
    // The command rethrows its cancellation, but the runner absorbs it: the caller sees neither a
    // fault nor a cancelled task.
    EXPECT_FALSE(run.IsFaulted());
    EXPECT_FALSE(run.IsCanceled());
    EXPECT_EQ(g_journal, (std::vector<std::string>{"wait.start", "wait.canceled"}));

    // Stopped for good: nothing starts, no callback.
    bool called = false;
    engine::Task<> later = runner.RunAsync(Step("never"), [&](const std::any&) { called = true; });
    runner.Stop();
    EXPECT_TRUE(later.IsCompleted());
    EXPECT_FALSE(later.IsFaulted());
    EXPECT_FALSE(called);
    // Still the two entries from the first run; a start of the new command would have added a
    // third.
    EXPECT_EQ(g_journal.size(), 2u);
}

TEST_F(CommandsTest, AFailingCommandEndsTheCompositeAndTheRunWithItsError) {
    // The zero delay moves the failure behind an await, so it reaches the composite during the
    // tick and not within the first call.
    CompositeCommand wave({Step("broken", 0.0f, true), Step("after")});
    engine::Task<> run = runner.RunAsync(wave);
    engine.Tick(0.02);
    ASSERT_TRUE(run.IsFaulted());
    // The error keeps its original type on its way through the composite and the runner.
    EXPECT_THROW(run.Result(), std::runtime_error);
    EXPECT_EQ(g_journal, std::vector<std::string>{"broken.start"});
}

TEST_F(CommandsTest, TheCompositeLeavesTheTokenToItsCommandsAndNeedsAnArray) {
    engine::CancellationTokenSource source;
    // Cancelled before the call, yet the command runs, since the composite does not test the token
    // itself.
    source.Cancel();
    EXPECT_TRUE(CompositeCommand({Step("a")}).ExecuteAsync(source.Token()).IsCompleted());
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a.start", "a.done"}));
    // An empty array is valid and completes at once. A composite built without an array is an
    // error, delivered through the task and not thrown by the call.
    EXPECT_TRUE(CompositeCommand(CompositeCommand::CommandArray{}).ExecuteAsync({}).IsCompleted());
    engine::Task<> withoutArray = CompositeCommand().ExecuteAsync({});
    ASSERT_TRUE(withoutArray.IsFaulted());
    EXPECT_THROW(withoutArray.Result(), engine::InvalidOperationException);
}

TEST_F(CommandsTest, ANullCommandEndsTheCompositeAndTheRunWithAnError) {
    // The null is found only when its turn comes: the command before it has run, and the one after
    // it never starts.
    CompositeCommand wave({Step("a"), nullptr, Step("after")});
    engine::Task<> composite = runner.RunAsync(wave);
    ASSERT_TRUE(composite.IsFaulted());
    EXPECT_THROW(composite.Result(), engine::InvalidOperationException);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a.start", "a.done"}));

    bool called = false;
    engine::Task<> single =
        runner.RunAsync(std::shared_ptr<ICommand>(), [&](const std::any&) { called = true; });
    ASSERT_TRUE(single.IsFaulted());
    EXPECT_THROW(single.Result(), engine::InvalidOperationException);
    EXPECT_FALSE(called) << "the command never started";

    // Being stopped takes precedence over the null: the same call that faulted above now completes
    // without an error.
    runner.Stop();
    engine::Task<> stopped = runner.RunAsync(std::shared_ptr<ICommand>());
    EXPECT_TRUE(stopped.IsCompleted());
    EXPECT_FALSE(stopped.IsFaulted()) << "a stopped runner starts nothing";
}

TEST_F(CommandsTest, TheInjectorReachesEveryLeafDepthFirstInExecutionOrder) {
    // The lists unfold as 1, then middle (2, then inner with 3 and null), then 4. The null is
    // handed to the injector like any other leaf instead of being skipped.
    auto inner =
        std::make_shared<CompositeCommand>(CompositeCommand::CommandArray{Step("3"), nullptr});
    auto middle =
        std::make_shared<CompositeCommand>(CompositeCommand::CommandArray{Step("2"), inner});
    std::vector<CompositeCommand> waves{CompositeCommand({Step("1"), middle}),
                                        CompositeCommand({Step("4")})};
    NameInjector injector;
    ICommandDependencyInjector& asInterface = injector;
    asInterface.Inject(waves);
    EXPECT_EQ(injector.seen, (std::vector<std::string>{"1", "2", "3", "null", "4"}));

    // The record only grows, so it is emptied before the second walk.
    injector.seen.clear();
    std::vector<std::shared_ptr<ICommand>> flat{Step("x"), inner};
    asInterface.Inject(flat);
    EXPECT_EQ(injector.seen, (std::vector<std::string>{"x", "3", "null"}));

    // Unlike execution, injection has no task to carry the error, so a composite without an array
    // throws straight from the call.
    std::vector<CompositeCommand> broken{CompositeCommand()};
    EXPECT_THROW(asInterface.Inject(broken), engine::InvalidOperationException);
}

}  // namespace
}  // namespace CodeBase
