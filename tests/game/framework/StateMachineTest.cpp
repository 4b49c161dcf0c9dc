/*
 * Checks the state tree's bookkeeping and the order in which a machine enters and leaves states
 * and transitions. A test fills a StateTree, directly or through the callback that TestMachine
 * runs when it is asked for its tree, and then steers the machine by setting IsCompleted on the
 * transitions. States, transitions and listeners append to one shared journal, so a single
 * comparison proves both which calls were made and their order. No engine frames are ticked: each
 * change of state happens inside the Launch or SetValue call that causes it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CodeBase/Logic/General/StateMachines/Core/BaseStateMachine.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace CodeBase {
namespace {

// Shared by the tests in this file and cleared by the fixture's constructor; the unnamed namespace
// keeps it apart from a journal of the same name elsewhere.
std::vector<std::string> g_journal;

class JournalState : public BaseState {
public:
    explicit JournalState(std::string name) : _name(std::move(name)) {}
    void Enter() override { g_journal.push_back(_name + ".Enter"); }
    void Exit() override { g_journal.push_back(_name + ".Exit"); }

private:
    std::string _name;
};
// The states differ in type alone, because GetState, HasCurrentState and the subscriptions pick a
// state by its type.
class IdleState final : public JournalState {
public:
    using JournalState::JournalState;
};
class FollowState final : public JournalState {
public:
    using JournalState::JournalState;
};
class FinalState final : public JournalState {
public:
    using JournalState::JournalState;
};
// Left out of the trees on purpose, to provoke the lookup errors.
class UnusedState final : public BaseState {};

class FlagTransition final : public BaseTransition {
public:
    explicit FlagTransition(std::string name) : _name(std::move(name)) {}
    void Enter() override { g_journal.push_back(_name + ".Enter"); }
    void Exit() override { g_journal.push_back(_name + ".Exit"); }

private:
    std::string _name;
};

// A machine whose tree the test builds.
class TestMachine final : public BaseStateMachine {
public:
    explicit TestMachine(std::function<void(StateTree&)> install) : _install(std::move(install)) {}
    using BaseStateMachine::Launch;
    using BaseStateMachine::Reset;

private:
    // Being an override, this can be reached only once the TestMachine is fully constructed, so
    // _install is set by then. The callback fills a fresh tree that is handed over by value.
    StateTree InstallStateTree() override {
        StateTree tree;
        _install(tree);
        return tree;
    }
    std::function<void(StateTree&)> _install;
};

class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() { g_journal.clear(); }

    engine::Engine engine;
    std::shared_ptr<IdleState> idle = std::make_shared<IdleState>("Idle");
    std::shared_ptr<FollowState> follow = std::make_shared<FollowState>("Follow");
    std::shared_ptr<FinalState> last = std::make_shared<FinalState>("Final");
    std::shared_ptr<FlagTransition> toFollow = std::make_shared<FlagTransition>("toFollow");
    std::shared_ptr<FlagTransition> toFinal = std::make_shared<FlagTransition>("toFinal");
};

TEST_F(StateMachineTest, DuplicateRegistrationsAreLoggedAndIgnored) {
    StateTree tree;
    engine::LogCapture log;
    auto secondIdle = std::make_shared<IdleState>("Idle2");
    tree.RegisterState(idle);
    tree.RegisterState(idle);
    // Not a duplicate: it shares a type with idle but is another object. Three registrations
    // therefore give one error and two states, and GetState returns the one registered first.
    tree.RegisterState(secondIdle);
    tree.RegisterTransition(idle, toFollow, follow);
    tree.RegisterTransition(idle, toFollow, follow);
    // The same transition object may serve another source. Of the three calls one is refused,
    // which leaves two transitions, one of them starting at idle. The follow state is not added to
    // the states by being an end of a transition, or there would be three.
    tree.RegisterTransition(follow, toFollow, idle);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"State IdleState already registered",
                                        "Transition FlagTransition already registered"}));
    EXPECT_EQ(tree.States().size(), 2u);
    EXPECT_EQ(tree.GetState<IdleState>(), idle);
    EXPECT_EQ(tree.Transitions().size(), 2u);
    EXPECT_EQ(tree.GetTransitions(idle).size(), 1u);
}

TEST_F(StateMachineTest, MissingStatesAreOutOfRangeErrorsNamedByWhatIsMissing) {
    StateTree tree;
    try {
        tree.GetFirstState();
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentOutOfRangeException& error) {
        // The exception carries the whole message as its parameter name, so that is the text to
        // compare.
        EXPECT_EQ(error.ParamName(), "Not found any state");
    }
    tree.RegisterState(idle);
    try {
        tree.GetState<UnusedState>();
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "Not found any state UnusedState");
    }

    TestMachine empty([](StateTree&) {});
    // Construction succeeds with an empty tree; the error comes from Launch, and asking for the
    // current state afterwards gives false instead of throwing.
    EXPECT_THROW(empty.Launch(), engine::ArgumentOutOfRangeException);
    EXPECT_FALSE(empty.HasCurrentState<IdleState>());
}

TEST_F(StateMachineTest, ACompletedFlagMovesToTheTargetAndIsClearedOnLeaving) {
    TestMachine machine([&](StateTree& tree) {
        tree.RegisterState(idle);
        tree.RegisterState(follow);
        tree.RegisterState(last);
        tree.RegisterTransition(idle, toFollow, follow);
        tree.RegisterTransition(follow, toFinal, last);
    });
    machine.Launch();
    machine.SubscribeToEnterState<FollowState>([] { g_journal.push_back("listener.EnterFollow"); });
    machine.SubscribeToExitState<IdleState>([] { g_journal.push_back("listener.ExitIdle"); });
    EXPECT_THROW(machine.SubscribeToEnterState<UnusedState>([] {}),
                 engine::ArgumentOutOfRangeException);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Idle.Enter", "toFollow.Enter"}));
    EXPECT_TRUE(machine.HasCurrentState<IdleState>());

    g_journal.clear();
    toFinal->IsCompleted.SetValue(true);  // its source is not current
    EXPECT_TRUE(machine.HasCurrentState<IdleState>());
    // Has to be lowered again before the move: a transition already complete when its source is
    // entered fires at once, and the machine would run through Follow straight to Final.
    toFinal->IsCompleted.SetValue(false);

    // The state's own Exit comes before its listeners, then the transitions are left, and only
    // after that is the target entered in the same order: state, listeners, transitions.
    toFollow->IsCompleted.SetValue(true);
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"Idle.Exit", "listener.ExitIdle", "toFollow.Exit",
                                        "Follow.Enter", "listener.EnterFollow", "toFinal.Enter"}));
    EXPECT_TRUE(machine.HasCurrentState<FollowState>());
    EXPECT_FALSE(toFollow->IsCompleted.Value());

    // The flag was cleared on leaving, so this is a real change from false to true and not a
    // repeated value that might pass unnoticed.
    toFollow->IsCompleted.SetValue(true);  // no longer watched
    EXPECT_TRUE(machine.HasCurrentState<FollowState>());

    toFinal->IsCompleted.SetValue(true);
    EXPECT_TRUE(machine.HasCurrentState<FinalState>());  // no transitions: final
}

TEST_F(StateMachineTest, ATransitionCompleteOnEntryChangesStateInsideTheEntryAndSkipsTheRest) {
    auto other = std::make_shared<FlagTransition>("other");
    TestMachine machine([&](StateTree& tree) {
        tree.RegisterState(idle);
        tree.RegisterState(follow);
        tree.RegisterTransition(idle, toFollow, follow);
        tree.RegisterTransition(idle, other, follow);
    });
    // Launch does not clear a flag set beforehand, so the machine finds this one complete as soon
    // as it enters toFollow.
    toFollow->IsCompleted.SetValue(true);
    machine.Launch();
    // Entering stops at toFollow, so "other" gets no Enter, yet leaving Idle exits every
    // transition registered from it. A transition's Exit must therefore cope with an Enter that
    // did not happen.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Idle.Enter", "toFollow.Enter", "Idle.Exit",
                                                   "toFollow.Exit", "other.Exit", "Follow.Enter"}));
    EXPECT_TRUE(machine.HasCurrentState<FollowState>());
    EXPECT_FALSE(toFollow->IsCompleted.Value());
    EXPECT_FALSE(other->IsCompleted.Value());
}

TEST_F(StateMachineTest, ResetExitsButKeepsTheStateAndTheSubscriptions) {
    TestMachine machine([&](StateTree& tree) {
        tree.RegisterState(idle);
        tree.RegisterState(follow);
        tree.RegisterTransition(idle, toFollow, follow);
    });
    machine.Launch();
    g_journal.clear();
    // Runs the exits without choosing another state. Idle stays current and toFollow is still
    // watched, which is why completing it below moves the machine.
    machine.Reset();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Idle.Exit", "toFollow.Exit"}));
    EXPECT_TRUE(machine.HasCurrentState<IdleState>());

    toFollow->IsCompleted.SetValue(true);
    EXPECT_TRUE(machine.HasCurrentState<FollowState>());
}

}  // namespace
}  // namespace CodeBase
