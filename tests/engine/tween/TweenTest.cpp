/*
 * Runs tweens on a real engine, frame by frame, and checks the values they write, the callbacks
 * they fire and the state of their handles. The fixture owns the engine, one animated float and a
 * list of callback names. A test makes a tween, advances time with Step and then reads that state.
 * Between steps the tweens stand still, except where a test calls Kill or Complete, which act at
 * once from outside a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
protected:
    // Tweens made here share the fixture's value; a test that needs a second, independent result
    // passes its own float to Tween::To.
    Tween FloatTween(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // A quarter second is exact in binary, so four default frames make exactly one second and a
    // one-second tween ends on a whole frame.
    void Step(int frames = 1, double seconds = 0.25) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(seconds);
        }
    }

    Engine engine;
    float value = 0.0f;
    std::vector<std::string> calls;
};

TEST_F(TweenTest, EveryEaseRunsFromZeroToOne) {
    // The loop walks the enum by integer, so Linear must stay first, InOutBounce last and the
    // values between them gapless.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
    }
    // OutQuad is 1 - (1 - t)^2, here 1 - 0.5625 = 0.4375: the progress of a one-second tween with
    // the default ease after one step.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.25f), 0.4375f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutCubic, 0.5f), 0.5f);
}

TEST_F(TweenTest, MovesWithTheDefaultOutQuadAndCompletesOnTime) {
    Tween tween = FloatTween(10.0f, 1.0f)
                      .OnUpdate([this] { calls.push_back("update"); })
                      .OnComplete([this] { calls.push_back("complete"); })
                      .OnKill([this] { calls.push_back("kill"); });
    value = 2.0f;  // the start value is read at the first update, not when the tween is made
    Step();
    EXPECT_FLOAT_EQ(value, 2.0f + 8.0f * 0.4375f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsPlaying());
    Step(3);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // The last frame still fires its update, then complete and kill.
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "update", "update", "complete",
                                               "kill"}));
    Step();
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNextOne) {
    Tween tween;
    // The hook creates the tween partway through a frame. It holds the local handle by reference,
    // so it is removed before the test body ends.
    const HookId hook = engine.AddHook(FrameSlot::ComponentUpdate, [&] {
        // Once assigned, the handle tests true, so the second frame doesn't start another tween.
        if (!tween) {
            tween = FloatTween(1.0f, 1.0f).SetEase(Ease::Linear);
        }
    });
    Step();
    EXPECT_EQ(value, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(value, 0.25f);
    engine.RemoveHook(hook);
}

TEST_F(TweenTest, DelayedCallAtSixtyFramesASecondRunsInTheThirtiethFrame) {
    int firedAt = 0;
    // 0.5 s is 30 frames of 1/60 s, a step binary can't hold exactly, so a sum rounded just short
    // would fire one frame late. Running 40 frames makes a late call show up as a wrong number,
    // not as zero.
    Tween::DelayedCall(0.5f, [&] { firedAt = Time::FrameCount(); });
    const int made = engine.FrameCount();
    Step(40, 1.0 / 60.0);
    EXPECT_EQ(firedAt, made + 30);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
    Tween tween = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step();
    EXPECT_EQ(value, 0.0f);
    value = 4.0f;
    Step(3);  // 0.25 s past the delay
    // Four frames make 1.0 s; less the 0.5 s delay, half of the move is done: 4 + 6 * 0.5 = 7.
    EXPECT_FLOAT_EQ(value, 4.0f + 6.0f * 0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ScaledTimeByDefaultUnscaledWhenAsked) {
    float unscaled = 0.0f;
    FloatTween(1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // At half speed a 0.25 s frame counts as 0.125 s for value but in full for unscaled; at zero
    // only unscaled moves on.
    Time::SetTimeScale(0.5f);
    Step();
    EXPECT_FLOAT_EQ(value, 0.125f);
    EXPECT_FLOAT_EQ(unscaled, 0.25f);
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_FLOAT_EQ(value, 0.125f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, KillStopsWithOnlyOnKillAndKillWithCompleteJumpsToTheEnd) {
    struct Case {
        bool complete;
        float value;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, 0.25f, {"kill"}},
        {true, 1.0f, {"update", "complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete);
        value = 0.0f;
        Tween tween = FloatTween(1.0f, 1.0f).SetEase(Ease::Linear);
        Step();
        // Attached after the first frame, so the recorded calls are just those that Kill causes.
        tween.OnUpdate([this] { calls.push_back("update"); })
            .OnComplete([this] { calls.push_back("complete"); })
            .OnKill([this] { calls.push_back("kill"); });
        calls.clear();
        tween.Kill(c.complete);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(tween.IsActive());
        tween.Kill(true);  // gone: nothing more happens
        // Four frames would finish a one-second tween, so one that was still running would change
        // value or add calls.
        Step(4);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(calls, c.calls);
    }
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, CompleteFromItsOwnUpdateWaitsForTheCallbackToReturn) {
    int updates = 0;
    int completes = 0;
    Tween tween = FloatTween(1.0f, 1.0f).SetEase(Ease::Linear);
    // Complete is called from inside the tween's own update. The jump to the end runs a second
    // update, and completion then follows once, all within the same frame.
    tween.OnUpdate([&] {
        if (++updates == 1) {
            tween.Complete();
        }
    });
    tween.OnComplete([&] { ++completes; });
    Step();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, LoopsAndRelativeEnds) {
    Tween yoyo = FloatTween(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // 0.75 s is one pass of 0.5 s and half of the second.
    Step(3);
    EXPECT_FLOAT_EQ(value, 0.5f);  // on the way back
    Step();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(yoyo.IsActive());

    value = 3.0f;
    FloatTween(2.0f, 0.5f).SetRelative();
    Step(2);
    EXPECT_FLOAT_EQ(value, 5.0f);

    int completes = 0;
    value = 0.0f;
    Tween forever =
        FloatTween(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completes; });
    // 1.25 s is two passes and half of a third, each starting again from 0. The tween has no last
    // pass, so Complete goes to the end value.
    Step(5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(forever.IsActive());
    forever.Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByTargetStopsTheTargetsTweensOnly) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    float other = 0.0f;
    std::vector<Tween> tweens;
    int killed = 0;
    for (int i = 0; i < 1000; ++i) {
        // All thousand write the same value, so a single survivor would move it in the frame after
        // the kill.
        tweens.push_back(FloatTween(1.0f, 1.0f).SetTarget(a).OnKill([&] { ++killed; }));
    }
    Tween kept =
        Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(b);
    Step();
    const float before = value;
    EXPECT_EQ(Tween::Kill(a), 1000);
    EXPECT_EQ(killed, 1000);
    EXPECT_EQ(Tween::Kill(a), 0);
    Step();
    EXPECT_EQ(value, before);
    EXPECT_GT(other, 0.4375f);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);
    for (const Tween& t : tweens) {
        ASSERT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, SafeModeStopsQuietlyOnceTheTargetIsDestroyed) {
    Tween::Init(true);
    SceneObject* object = SceneObject::Create("Target");
    // The setter keeps its own copy of this reference, which turns false once the object is
    // destroyed.
    Ref<SceneObject> ref = object;
    int callbacks = 0;
    Tween tween = Tween::To([&] { return value; },
                            [&, ref](float v) {
                                ASSERT_TRUE(ref) << "the setter ran after the target was destroyed";
                                value = v;
                            },
                            1.0f, 1.0f)
                      .SetTarget(ref)
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
    LogCapture log;
    Step();
    Object::Destroy(object);
    Step();  // destroyed at the end of this frame
    ASSERT_FALSE(ref);
    EXPECT_TRUE(tween.IsActive());
    // Only 0.75 s of the one-second tween have passed after this frame, so it ends because its
    // target is gone, not by finishing.
    Step();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TweenTest, InitRunsTwiceAndWarnsOnlyWhenTheSettingChanges) {
    LogCapture log;
    Tween::Init(true);
    Tween::Init(true);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(TweenManager::Instance().SafeMode());
    Tween::Init(false);
    EXPECT_EQ(log.Count(LogLevel::Warning, "safe mode"), 1);
    EXPECT_FALSE(TweenManager::Instance().SafeMode());
}

TEST_F(TweenTest, AnExceptionInACallbackIsReportedAndDropsTheTween) {
    LogCapture log;
    // The throwing callback costs only its own tween: other, with 2 s to run, must survive the
    // frame.
    Tween tween = FloatTween(1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    Tween other = FloatTween(1.0f, 2.0f);
    Step();
    EXPECT_EQ(log.Count(LogLevel::Exception, "boom"), 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(other.IsActive());
}

}  // namespace
}  // namespace engine
