// The hero input: the joysticks sampled at fixed steps, and the editor's keys and mouse.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/HeroInputSystem.h"
#include "MainSceneDoubles.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"

namespace CodeBase {
namespace {

using engine::Vector2;
using engine::Vector3;

// The members are built in the order they are declared, the engine first, then the window, then
// the system that reads it, and are destroyed in reverse. The module references come last because
// they are taken from the finished system.
class HeroInputTest : public ::testing::Test {
protected:
    // Settings is static because it is called before any member exists. The window is opened only
    // after the first frame, so that the system never meets an open window whose joysticks have
    // not started.
    explicit HeroInputTest(bool editor = false) : engine(Settings(editor)) {
        Frame();  // the joysticks start
        hud->isOpened.SetValue(true);
    }
    // One test has already disposed the system by the time this runs, so Dispose has to accept a
    // second call. The window is still alive here.
    ~HeroInputTest() override { input.Dispose(); }

    static engine::EngineSettings Settings(bool editor) {
        engine::EngineSettings settings;
        settings.isEditor = editor;
        return settings;
    }
    // The default of 0.02 s equals the fixed step, so a plain Frame() samples the joysticks once.
    // Tests that need zero or two samples in a frame pass another length.
    void Frame(double seconds = 0.02) { engine.Tick(seconds); }
    // Deflections travel through pixel positions (a centre plus 100 times the offset) and back, so
    // they are compared with a tolerance and not exactly.
    static void ExpectNear(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }

    engine::Engine engine;
    std::shared_ptr<FakeHudWindow> hud = std::make_shared<FakeHudWindow>();
    HeroInputSystem input{hud};
    HeroMoveInputModule& move = input.MoveInputActions();
    HeroStrafeInputModule& strafe = input.StrafeInputActions();
    HeroAttackInputModule& attack = input.AttackInputActions();
};

TEST_F(HeroInputTest, TheSameModulesForTheSystemsWholeLife) {
    EXPECT_EQ(&input.MoveInputActions(), &move);
    EXPECT_EQ(&input.AttackInputActions(), &attack);
    input.Dispose();
    // The same press on a live system makes IsMove true after one frame, so a false reading here
    // can only come from the disposal.
    hud->Move().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kMove, {1, 0}));
    Frame();
    EXPECT_FALSE(move.IsMove.Value()) << "a disposed system samples nothing";
}

TEST_F(HeroInputTest, UntilTheHeadsUpWindowIsOpenEveryReadingIsFalseOrZero) {
    // The fixture has already opened the window, so it is closed again before the first press.
    // Move(), Attack() and Strafe() reach the joysticks even while it is closed, which means real
    // deflections are waiting and only the closed window keeps them out.
    hud->isOpened.SetValue(false);
    hud->Move().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kMove, {1, 0}));
    hud->Attack().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kAttack, {0, 1}));
    hud->Strafe().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kStrafe, {0, 1}));
    // The strafe joystick is released while the attack one stays held, so both the aiming and the
    // released state are tried against the closed window.
    hud->Strafe().OnPointerUp(FakeHudWindow::At(FakeHudWindow::kStrafe, {0, 1}), 1);
    Frame();
    EXPECT_FALSE(move.IsMove.Value());
    EXPECT_EQ(move.MoveInput, Vector3::Zero());
    EXPECT_FALSE(attack.IsAiming.Value() || attack.IsAttack.Value());
    EXPECT_FALSE(strafe.IsAiming.Value() || strafe.IsStrafe.Value());
    EXPECT_TRUE(attack.CurrentAimDirection.Value().IsZero());
    EXPECT_TRUE(strafe.AimDirection.Value().IsZero());
}

TEST_F(HeroInputTest, AMoveReleaseIsSampledInTheNextTwoFramesAndTheDirectionIsKept) {
    std::vector<Vector3> raised;
    // OnMove is raised once per sampled step with a non-zero direction: one held frame and two
    // frames after the release make the 3 expected below.
    move.OnMove().Add([&](Vector3 direction) { raised.push_back(direction); });
    hud->Move().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kMove, {1, 0}));
    Frame();
    EXPECT_TRUE(move.IsMove.Value());
    EXPECT_EQ(move.MoveInput, Vector3(1, 0, 0));
    hud->Move().OnPointerUp(FakeHudWindow::At(FakeHudWindow::kMove, {1, 0}), 1);
    Frame();
    Frame();
    EXPECT_TRUE(move.IsMove.Value()) << "the released direction lasts two updates";
    EXPECT_EQ(raised.size(), 3u);
    Frame();
    EXPECT_FALSE(move.IsMove.Value());
    // IsMove is what tells that the hero stopped; MoveInput alone still shows the last direction
    // and must not be read as current movement.
    EXPECT_EQ(move.MoveInput, Vector3(1, 0, 0));
    EXPECT_EQ(raised.size(), 3u) << "no OnMove while the input is zero";
}

TEST_F(HeroInputTest, AReleaseRaisesTheAttackWithItsAimThenClearsIt) {
    // The drag position is also where the pointer is released, so it doubles as the aim expected
    // with the attack. The aiming flag is expected to be the same while holding and during the two
    // release frames.
    struct Case {
        const char* what;
        Vector2 press;
        Vector2 drag;
        bool aiming;
    };
    const Case cases[] = {
        {"dragged up", {0, 0.2f}, {0, 1}, true},
        {"pressed off-centre, not moved", {0.5f, 0}, {0.5f, 0}, true},
        {"pressed and released at the centre", {0, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        JoystickWrapper& joystick = hud->Attack();
        joystick.OnPointerDown(FakeHudWindow::At(FakeHudWindow::kAttack, c.press));
        joystick.OnPointerDrag(FakeHudWindow::At(FakeHudWindow::kAttack, c.drag));
        Frame();
        EXPECT_FALSE(attack.IsAttack.Value()) << c.what;
        EXPECT_EQ(attack.IsAiming.Value(), c.aiming) << c.what;
        joystick.OnPointerUp(FakeHudWindow::At(FakeHudWindow::kAttack, c.drag), 1);
        // A release can be read for two frames. In the centre case the attack is raised as well,
        // with a zero aim and IsAiming false, so a plain tap still attacks.
        for (int frame = 0; frame < 2; ++frame) {
            Frame();
            EXPECT_TRUE(attack.IsAttack.Value()) << c.what;
            ExpectNear(attack.CurrentAimDirection.Value(), c.drag);
            EXPECT_EQ(attack.IsAiming.Value(), c.aiming) << c.what;
        }
        // The third frame after the release finds nothing to read. It also leaves the joystick at
        // rest for the next case, which starts by asserting that no attack is raised.
        Frame();
        EXPECT_FALSE(attack.IsAttack.Value() || attack.IsAiming.Value()) << c.what;
        EXPECT_TRUE(attack.CurrentAimDirection.Value().IsZero()) << c.what;
    }
}

TEST_F(HeroInputTest, AHeldStrafeJoystickAimsWithoutStrafing) {
    hud->Strafe().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kStrafe, {0.3f, 0}));
    Frame();
    // The offset has length 1 (0.36 + 0.64), so it lies on the rim of the background and is
    // expected back unchanged. The aim has to follow the drag and not stay at the pressed 0.3.
    hud->Strafe().OnPointerDrag(FakeHudWindow::At(FakeHudWindow::kStrafe, {-0.6f, 0.8f}));
    Frame();
    EXPECT_TRUE(strafe.IsAiming.Value());
    EXPECT_FALSE(strafe.IsStrafe.Value());
    ExpectNear(strafe.AimDirection.Value(), {-0.6f, 0.8f});
}

TEST_F(HeroInputTest, AReleaseIsLostWhenNoFixedStepFallsInItsTwoFrames) {
    std::vector<bool> attacks;
    // Subscribing delivers the current value at once, which is the single false expected later.
    // The handle is kept so that the subscription lasts for the whole test.
    engine::DisposablePtr watch = attack.IsAttack.Subscribe([&](bool v) { attacks.push_back(v); });
    hud->Attack().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kAttack, {0, 1}));
    Frame();
    EXPECT_TRUE(attack.IsAiming.Value());
    hud->Attack().OnPointerUp(FakeHudWindow::At(FakeHudWindow::kAttack, {0, 1}), 1);
    // Two frames of 0.005 s add up to 0.01 s, short of a fixed step, and use up both frames in
    // which the release can be read. The next 0.02 s frame does run a step, but by then the
    // joystick reads as idle.
    Frame(0.005);  // frames far shorter than the 0.02 s fixed step
    Frame(0.005);
    Frame(0.02);
    EXPECT_EQ(attacks, std::vector<bool>{false}) << "the release was never sampled";
    EXPECT_FALSE(attack.IsAiming.Value());

    // Two fixed steps in one frame both sample the release; readers hear of it once.
    hud->Attack().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kAttack, {0, 1}));
    Frame();
    hud->Attack().OnPointerUp(FakeHudWindow::At(FakeHudWindow::kAttack, {0, 1}), 1);
    Frame(0.04);
    EXPECT_EQ(attacks, (std::vector<bool>{false, true}));
}

TEST_F(HeroInputTest, AZeroTestDeflectionCountsAsNoInput) {
    hud->Move().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kMove, {0, 1}));
    Frame();
    ASSERT_EQ(move.MoveInput, Vector3(0, 1, 0));
    // This is 0.0005 pixels from the centre: not exactly zero, yet read as no deflection. The kept
    // direction is the earlier one, up, and not a tiny step to the right.
    hud->Move().OnPointerDrag(FakeHudWindow::At(FakeHudWindow::kMove, {0.000005f, 0}));
    Frame();
    EXPECT_FALSE(move.IsMove.Value());
    EXPECT_EQ(move.MoveInput, Vector3(0, 1, 0));
}

// The editor flag must be set when the engine is created, so it goes through the base constructor.
// The scripted input is created after the base has run its first frame and goes away before the
// engine does.
class HeroInputInEditorTest : public HeroInputTest {
protected:
    HeroInputInEditorTest() : HeroInputTest(true) {}
    engine::ScriptedInput script;
};

TEST_F(HeroInputInEditorTest, KeysAndTheMouseJoinTheJoysticks) {
    script.PressKey(engine::KeyCode::Space);
    // A held key strafes for as long as it is down, so three frames are checked, one more than a
    // joystick release would last.
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_TRUE(strafe.IsStrafe.Value());
    }
    script.ReleaseKey(engine::KeyCode::Space);
    Frame();
    EXPECT_FALSE(strafe.IsStrafe.Value());

    // The point is about 447 pixels from the strafe joystick's centre, well outside its radius of
    // 100, and further still from the other two.
    script.Click({1200, 700});  // mouse button 0 goes up in the next frame only
    Frame();
    EXPECT_TRUE(attack.IsAttack.Value());
    Frame();
    EXPECT_FALSE(attack.IsAttack.Value());

    // The keyboard axes add to the move joystick without normalising.
    hud->Move().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kMove, {1, 0}));
    script.PressKey(engine::KeyCode::W);
    // The comparison below is exact, so the keyboard axis needs time to reach its full value of 1;
    // thirty frames are 0.6 s. The sum of (1, 0) and (0, 1) stays (1, 1), about 1.41 long.
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    EXPECT_EQ(move.MoveInput, Vector3(1, 1, 0));
}

TEST_F(HeroInputInEditorTest, AMouseReleaseThatEndsAMoveOrStrafeDragAsksForNoAttack) {
    // Only a held move or strafe joystick suppresses the mouse attack; with the attack joystick
    // held the mouse release still counts.
    const struct {
        JoystickWrapper& joystick;
        Vector2 centre;
        bool attacks;
    } cases[] = {{hud->Move(), FakeHudWindow::kMove, false},
                 {hud->Strafe(), FakeHudWindow::kStrafe, false},
                 {hud->Attack(), FakeHudWindow::kAttack, true}};
    for (const auto& held : cases) {
        held.joystick.OnPointerDown(FakeHudWindow::At(held.centre, {0, 1}));
        Frame();
        script.Click({1200, 700});  // the joystick still reads pressed at the next fixed step
        Frame();
        // The centre's x tells the cases apart in a failure message: 200 is move, 1000 strafe and
        // 700 attack.
        EXPECT_EQ(attack.IsAttack.Value(), held.attacks) << held.centre.x;
        held.joystick.OnPointerUp(FakeHudWindow::At(held.centre, {0, 1}), 1);
        // The joystick's release stays readable for two frames, so three are stepped to keep it
        // from leaking into the next case.
        for (int frame = 0; frame < 3; ++frame) {
            Frame();
        }
    }
}

}  // namespace
}  // namespace CodeBase
