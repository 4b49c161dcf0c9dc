/*
 * Checks how a Sequence lays nested tweens, intervals and callbacks on one timeline and plays them
 * as a unit. The fixture's tweens write into plain floats, and Step advances a clock of its own
 * along with the engine, so callbacks can record when they ran. Steps are 0.25 s by default, which
 * puts the expected values at exact quarter points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    // The tween reads and writes the float by reference; its start value comes from the getter,
    // not from a parameter.
    Tween Of(float& v, float end, float duration) {
        return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    }
    void Step(int frames = 1, double seconds = 0.25) {
        for (int i = 0; i < frames; ++i) {
            // Advanced before the tick, so a callback running inside Tick sees the time at the end
            // of that frame.
            time += seconds;
            engine.Tick(seconds);
        }
    }

    Engine engine;
    double time = 0.0;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> calls;
};

TEST_F(SequenceTest, AppendJoinIntervalInsertAndCallbacksArePlacedOnTheTimeline) {
    Sequence sequence = Tween::Sequence();
    sequence
        .Append(Of(a, 1.0f, 1.0f))                               // [0, 1], default out-quad ease
        .Join(Of(b, 1.0f, 0.5f).SetEase(Ease::Linear))           // [0, 0.5]
        .AppendInterval(0.5f)                                    // [1, 1.5]
        .Insert(0.25f, Of(c, 1.0f, 0.5f).SetEase(Ease::Linear))  // [0.25, 0.75]
        .AppendCallback([this] { calls.push_back("end@" + std::to_string(time)); })
        .InsertCallback(0.75f, [this] { calls.push_back("insert@" + std::to_string(time)); })
        .OnComplete([this] { calls.push_back("complete@" + std::to_string(time)); });

    // At 0.5 s the out-quad ease gives a = 1 - 0.5 * 0.5 = 0.75, b has just ended, and c is half
    // way through [0.25, 0.75].
    Step(2);
    EXPECT_FLOAT_EQ(a, 0.75f) << "a nested tween keeps its own ease";
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"insert@" + std::to_string(0.75)}));
    Step();
    EXPECT_FLOAT_EQ(a, 1.0f);
    Step();
    EXPECT_TRUE(sequence.IsActive()) << "the interval holds the sequence open";
    // At 1.5 s the appended callback sits at the very end of the timeline and still runs before
    // OnComplete.
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"insert@" + std::to_string(0.75),
                                               "end@" + std::to_string(1.5),
                                               "complete@" + std::to_string(1.5)}));
    EXPECT_FALSE(sequence.IsActive());
}

// With InQuad on the sequence, 0.5 s is mapped to 0.25 s of inner time, so the linear nested tween
// stands at 0.25. Without an ease of its own the sequence passes time through unchanged.
TEST_F(SequenceTest, TheSequencesOwnEaseIsLinearAndMapsItsTime) {
    Tween::Sequence().Append(Of(a, 1.0f, 1.0f).SetEase(Ease::Linear));
    Tween::Sequence().Append(Of(b, 1.0f, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    Step(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

// One loop lasts 0.5 s. At 0.75 s the value has been rewound and is half way again, with one
// callback from the first loop; at 1.5 s all three loops have run theirs.
TEST_F(SequenceTest, RestartLoopsRewindNestedTweensAndRunCallbacksEachLoop) {
    int callbacks = 0;
    Sequence sequence = Tween::Sequence()
                            .Append(Of(a, 1.0f, 0.5f).SetEase(Ease::Linear))
                            .AppendCallback([&] { ++callbacks; })
                            .SetLoops(3);
    Step(3);  // 0.75: second loop, half way
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(callbacks, 1);
    Step(3);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(callbacks, 3);
    EXPECT_FALSE(sequence.IsActive());
}

// The loops cover [0, 0.5] forward, [0.5, 1] backward and [1, 1.5] forward. At 0.75 s the callback
// has run once, and passing back to the start does not run it; at 1.25 s the third loop has added
// the second call.
TEST_F(SequenceTest, YoyoLoopsPlayBackwardsAndRunCallbacksOnlyGoingForward) {
    int callbacks = 0;
    Tween::Sequence()
        .AppendCallback([&] { ++callbacks; })
        .Append(Of(a, 1.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3, LoopType::Yoyo);
    Step(3);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(callbacks, 1);
    Step(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(callbacks, 2);
    Step();
    EXPECT_FLOAT_EQ(a, 1.0f);
}

// Only the nested tween carries the target, so Kill finds one. Its value stays at 0.25 while the
// joined tween moves on to 0.5.
TEST_F(SequenceTest, KillingANestedTweenOrItsTargetLeavesTheRestRunning) {
    SceneObject* target = SceneObject::Create("Target");
    Sequence sequence = Tween::Sequence()
                            .Append(Of(a, 1.0f, 1.0f).SetEase(Ease::Linear).SetTarget(target))
                            .Join(Of(b, 1.0f, 1.0f).SetEase(Ease::Linear));
    Step();
    EXPECT_EQ(Tween::Kill(target), 1);
    Step();
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(sequence.IsActive());
}

// The value still moves from 0.25 to 0.5 in the tick after Destroy and then stops. The sequence
// plays on to completion, OnKill of the skipped tween stays silent, and nothing is logged.
TEST_F(SequenceTest, ANestedTweenWhoseTargetIsDestroyedIsSkippedQuietly) {
    SceneObject* target = SceneObject::Create("Target");
    int nestedCallbacks = 0;
    bool completed = false;
    Tween::Sequence()
        .Append(Of(a, 1.0f, 1.0f).SetEase(Ease::Linear).SetTarget(target).OnKill([&] {
            ++nestedCallbacks;
        }))
        .Join(Of(b, 1.0f, 1.0f).SetEase(Ease::Linear))
        .OnComplete([&] { completed = true; });
    LogCapture log;
    Step();
    Object::Destroy(target);
    Step(4);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(nestedCallbacks, 0);
    EXPECT_TRUE(log.Entries().empty());
}

// The nested OnKill runs before the sequence's own, and OnComplete does not run, because a plain
// Kill() leaves the tween where it is.
TEST_F(SequenceTest, KillingASequenceStopsItsNestedTweensWithTheirOnKill) {
    Sequence sequence = Tween::Sequence()
                            .Append(Of(a, 1.0f, 1.0f).OnKill([this] { calls.push_back("nested"); }))
                            .OnKill([this] { calls.push_back("sequence"); })
                            .OnComplete([this] { calls.push_back("complete"); });
    Step();
    const float at = a;
    sequence.Kill();
    Step();
    EXPECT_EQ(a, at);
    EXPECT_EQ(calls, (std::vector<std::string>{"nested", "sequence"}));
}

TEST_F(SequenceTest, CompletingADelayedCallRunsItsCallback) {
    int fired = 0;
    Sequence call = Tween::DelayedCall(2.0f, [&] { ++fired; });
    Step();
    // Passing true completes the call first, so the callback runs now, at 0.25 s, instead of at 2
    // s. The ten steps that follow go past 2 s to show it does not run again.
    call.Kill(true);
    EXPECT_EQ(fired, 1);
    Step(10);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace engine
