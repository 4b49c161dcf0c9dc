// The hero input: the joysticks sampled at fixed steps, and the editor's keys and mouse.
#include <gtest/gtest.h>

#include <functional>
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

// Feeds a hero input system from a fake heads-up window and reads its three modules after each
// frame. The editor flag has a default, so tests can use the fixture as it is while a derived
// fixture turns the flag on.
class HeroInputTest : public ::testing::Test {
protected:
    explicit HeroInputTest(bool editor = false) : engine(Settings(editor)) {
        // This frame must run before a test presses a joystick. The window is opened afterwards,
        // so tests start with input being accepted.
        Frame();  // the joysticks start
        hud->isOpened.SetValue(true);
    }
    ~HeroInputTest() override { input.Dispose(); }

    static engine::EngineSettings Settings(bool editor) {
        engine::EngineSettings settings;
        settings.isEditor = editor;
        return settings;
    }
    // The default frame is as long as one fixed step, so it normally completes exactly one. Tests
    // pass shorter or longer times to get frames with no step or with two.
    void Frame(double seconds = 0.02) { engine.Tick(seconds); }
    static void ExpectNear(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }

    engine::Engine engine;
    std::shared_ptr<FakeHudWindow> hud = std::make_shared<FakeHudWindow>();
    // Must follow `hud`, which it is built from, and come before the three references, which are
    // bound to its modules.
    HeroInputSystem input{hud};
    HeroMoveInputModule& move = input.MoveInputActions();
    HeroStrafeInputModule& strafe = input.StrafeInputActions();
    HeroAttackInputModule& attack = input.AttackInputActions();
};

// The identity checks protect callers that keep a reference to a module, as this fixture does.
TEST_F(HeroInputTest, TheSameModulesForTheSystemsWholeLife) {
    EXPECT_EQ(&input.MoveInputActions(), &move);
    EXPECT_EQ(&input.AttackInputActions(), &attack);
    // The destructor disposes the system again after this test, so a second Dispose has to be
    // allowed.
    input.Dispose();
    hud->Move().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kMove, {1, 0}));
    Frame();
    EXPECT_FALSE(move.IsMove.Value()) << "a disposed system samples nothing";
}

TEST_F(HeroInputTest, UntilTheHeadsUpWindowIsOpenEveryReadingIsFalseOrZero) {
    // All three joysticks are used while the window is closed, with the strafe joystick even
    // released, which would otherwise count as a strafe.
    hud->isOpened.SetValue(false);
    hud->Move().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kMove, {1, 0}));
    hud->Attack().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kAttack, {0, 1}));
    hud->Strafe().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kStrafe, {0, 1}));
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
    move.OnMove().Add([&](Vector3 direction) { raised.push_back(direction); });
    // OnMove is raised once per sampled step with a direction: once while held and once in each of
    // the two frames after the release, which makes 3.
    hud->Move().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kMove, {1, 0}));
    Frame();
    EXPECT_TRUE(move.IsMove.Value());
    EXPECT_EQ(move.MoveInput, Vector3(1, 0, 0));
    hud->Move().OnPointerUp(FakeHudWindow::At(FakeHudWindow::kMove, {1, 0}), 1);
    Frame();
    Frame();
    EXPECT_TRUE(move.IsMove.Value()) << "the released direction lasts two updates";
    EXPECT_EQ(raised.size(), 3u);
    // In the third frame after the release IsMove falls, but MoveInput keeps (1, 0, 0). Code that
    // needs to know whether the hero moves must therefore read IsMove, not MoveInput.
    Frame();
    EXPECT_FALSE(move.IsMove.Value());
    EXPECT_EQ(move.MoveInput, Vector3(1, 0, 0));
    EXPECT_EQ(raised.size(), 3u) << "no OnMove while the input is zero";
}

TEST_F(HeroInputTest, AReleaseRaisesTheAttackWithItsAimThenClearsIt) {
    struct Case {
        const char* what;
        Vector2 press;
        Vector2 drag;
        bool aiming;
    };
    // A release attacks in all three cases. They differ in the aim: a press off the centre aims
    // even without a drag, while one released at the centre attacks with a zero direction and
    // IsAiming false.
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
        // The release is seen for two updates, and the aim has to stay readable in both, because
        // attack and direction are read together. The frame after that clears them.
        for (int frame = 0; frame < 2; ++frame) {
            Frame();
            EXPECT_TRUE(attack.IsAttack.Value()) << c.what;
            ExpectNear(attack.CurrentAimDirection.Value(), c.drag);
            EXPECT_EQ(attack.IsAiming.Value(), c.aiming) << c.what;
        }
        Frame();
        EXPECT_FALSE(attack.IsAttack.Value() || attack.IsAiming.Value()) << c.what;
        EXPECT_TRUE(attack.CurrentAimDirection.Value().IsZero()) << c.what;
    }
}

TEST_F(HeroInputTest, AHeldStrafeJoystickAimsWithoutStrafing) {
    // The drag replaces the direction of the press: (0.3, 0) becomes (-0.6, 0.8), which has length
    // 1. Strafing itself waits for the release.
    hud->Strafe().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kStrafe, {0.3f, 0}));
    Frame();
    hud->Strafe().OnPointerDrag(FakeHudWindow::At(FakeHudWindow::kStrafe, {-0.6f, 0.8f}));
    Frame();
    EXPECT_TRUE(strafe.IsAiming.Value());
    EXPECT_FALSE(strafe.IsStrafe.Value());
    ExpectNear(strafe.AimDirection.Value(), {-0.6f, 0.8f});
}

// A click-up lasts its two updates and then until a fixed step has sampled it, so frames far
// shorter than the fixed step lose no release; readers hear of each release once.
TEST_F(HeroInputTest, AReleaseLastsUntilAFixedStepHasSampledIt) {
    struct Case {
        const char* what;
        std::vector<double> frames;  // after the release's frame
        std::vector<bool> sampled;   // IsAttack after each of them
    };
    // The fixed step is 0.02 s. In the first case four frames of 0.005 s add up to one step, so
    // the release is sampled in the fourth frame, after its two updates have passed. The 0.02 s
    // frame then samples it as gone, and the last short frame runs no step and changes nothing.
    const Case cases[] = {
        {"no fixed step in the two updates",
         {0.005, 0.005, 0.005, 0.005, 0.02, 0.005},
         {false, false, false, true, false, false}},
        {"one step in each update", {0.02, 0.02, 0.02}, {true, true, false}},
        {"two steps in one frame", {0.04, 0.04}, {true, true}},
    };
    for (const Case& c : cases) {
        // Records notifications, while `sampled` below records the value after each frame. The two
        // differ when a release is sampled several times in a row.
        std::vector<bool> attacks;
        engine::DisposablePtr watch =
            attack.IsAttack.Subscribe([&](bool v) { attacks.push_back(v); });
        hud->Attack().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kAttack, {0, 1}));
        Frame();
        EXPECT_TRUE(attack.IsAiming.Value()) << c.what;
        hud->Attack().OnPointerUp(FakeHudWindow::At(FakeHudWindow::kAttack, {0, 1}), 1);
        std::vector<bool> sampled;
        for (double frame : c.frames) {
            Frame(frame);
            sampled.push_back(attack.IsAttack.Value());
            if (attack.IsAttack.Value()) {
                // Whenever an attack is reported, the direction of the release must still be
                // there, however late the fixed step comes.
                ExpectNear(attack.CurrentAimDirection.Value(), {0, 1});
            }
        }
        EXPECT_EQ(sampled, c.sampled) << c.what;
        // Two more frames clear the third case, whose list ends on true. The first case leaves
        // 0.005 s over, but later frames of 0.02 s or 0.04 s still complete one or two steps each.
        Frame();
        Frame();
        EXPECT_FALSE(attack.IsAttack.Value() || attack.IsAiming.Value()) << c.what;
        // The first false comes from subscribing. Samples that repeat true raise no new
        // notification, so a listener starts one attack per release.
        EXPECT_EQ(attacks, (std::vector<bool>{false, true, false})) << c.what << ": one rise";
    }
}

TEST_F(HeroInputTest, AZeroTestDeflectionCountsAsNoInput) {
    hud->Move().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kMove, {0, 1}));
    Frame();
    ASSERT_EQ(move.MoveInput, Vector3(0, 1, 0));
    // A deflection of 0.000005 lies below the zero threshold. It clears IsMove, and the stored
    // direction stays (0, 1, 0) instead of turning toward the tiny x value.
    hud->Move().OnPointerDrag(FakeHudWindow::At(FakeHudWindow::kMove, {0.000005f, 0}));
    Frame();
    EXPECT_FALSE(move.IsMove.Value());
    EXPECT_EQ(move.MoveInput, Vector3(0, 1, 0));
}

// Runs the system with the editor flag on, where keys and mouse count too. The base constructor
// has already run its frame and opened the window when `script` is created.
class HeroInputInEditorTest : public HeroInputTest {
protected:
    HeroInputInEditorTest() : HeroInputTest(true) {}
    engine::ScriptedInput script;
};

TEST_F(HeroInputInEditorTest, KeysAndTheMouseJoinTheJoysticks) {
    // Unlike the joystick, which aims while held, the space key requests a strafe in every frame
    // it is down and stops with the first frame after its release.
    script.PressKey(engine::KeyCode::Space);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_TRUE(strafe.IsStrafe.Value());
    }
    script.ReleaseKey(engine::KeyCode::Space);
    Frame();
    EXPECT_FALSE(strafe.IsStrafe.Value());

    script.Click({1200, 700});  // mouse button 0 goes up in the next frame only
    Frame();
    EXPECT_TRUE(attack.IsAttack.Value());
    Frame();
    EXPECT_FALSE(attack.IsAttack.Value());

    // The keyboard axes add to the move joystick without normalising.
    hud->Move().OnPointerDown(FakeHudWindow::At(FakeHudWindow::kMove, {1, 0}));
    script.PressKey(engine::KeyCode::W);
    // The sum is read after W has been held for 30 frames, or 0.6 s. Joystick (1, 0) plus key (0,
    // 1) gives (1, 1), which is longer than 1 and stays so.
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    EXPECT_EQ(move.MoveInput, Vector3(1, 1, 0));
}

// A release of mouse button 0 is latched in its own frame and sampled by the next fixed step,
// also when its frame has none. One whose press went down on the move or strafe joystick is
// theirs, whether the press was held for frames or began and ended in the release's own frame.
TEST_F(HeroInputInEditorTest, AMouseReleaseAttacksUnlessItsPressWentDownOnTheMoveOrStrafeJoystick) {
    // The flag says whether a release at that point counts as an attack. The move and strafe
    // joysticks keep their own releases; the attack joystick and free space do not block one.
    const struct {
        const char* where;
        Vector2 point;
        bool attacks;
    } places[] = {{"move", FakeHudWindow::kMove, false},
                  {"strafe", FakeHudWindow::kStrafe, false},
                  {"knife", FakeHudWindow::kAttack, true},
                  {"elsewhere", {1200, 700}, true}};
    // Sixteen combinations: pressed and released in one frame or held for a frame, a release frame
    // of 0.02 s or 0.005 s, and four places.
    for (const bool oneFrame : {false, true}) {
        for (const double releaseFrame : {0.02, 0.005}) {
            for (const auto& place : places) {
                bool attacked = false;
                engine::DisposablePtr watch =
                    attack.IsAttack.Subscribe([&](bool v) { attacked = attacked || v; });
                if (oneFrame) {
                    script.Click(place.point);
                } else {
                    script.PressPointer(place.point);
                    Frame();
                    script.ReleasePointer(place.point);
                }
                Frame(releaseFrame);
                // Two short frames let the release wait, and the two of 0.02 s each complete a
                // fixed step. A latched release has therefore been sampled and cleared again
                // before the checks.
                for (int frame = 0; frame < 4; ++frame) {
                    Frame(frame < 2 ? 0.005 : 0.02);
                }
                EXPECT_EQ(attacked, place.attacks)
                    << place.where << (oneFrame ? ", one frame, " : ", held, ") << releaseFrame;
                EXPECT_FALSE(attack.IsAttack.Value()) << place.where;
            }
        }
    }
}

// The click that opens the fight (PLAY) is released before the heads-up window opens: it is not
// latched, however long no fixed step runs before the window opens.
TEST_F(HeroInputInEditorTest, AReleaseBeforeTheHeadsUpWindowOpensIsNobodys) {
    hud->isOpened.SetValue(false);
    bool attacked = false;
    engine::DisposablePtr watch =
        attack.IsAttack.Subscribe([&](bool v) { attacked = attacked || v; });
    script.Click({1200, 700});
    // Shorter than a fixed step, so none runs before the window opens. A release that had been
    // latched would be sampled in the next frame and show up as an attack.
    Frame(0.005);
    hud->isOpened.SetValue(true);
    Frame(0.02);
    Frame(0.02);
    EXPECT_FALSE(attacked);
}

// A click, and a tap of the space key, each begun and ended in one frame, followed by frames with
// no fixed step: each counts at the next fixed step, once.
TEST_F(HeroInputInEditorTest, AClickOrAKeyTapFollowedByFramesWithNoFixedStepCountsAtTheNextOne) {
    const auto click = [&] { script.Click({1200, 700}); };
    const auto tap = [&] {
        script.PressKey(engine::KeyCode::Space);
        script.ReleaseKey(engine::KeyCode::Space);
    };
    // `request` is a reference to the live property of the module, so the loop reads and watches
    // the system's own values.
    const struct {
        const char* what;
        std::function<void()> input;
        engine::ReactiveProperty<bool>& request;
    } cases[] = {{"click", click, attack.IsAttack}, {"space tap", tap, strafe.IsStrafe}};
    for (const auto& c : cases) {
        std::vector<bool> requests;
        engine::DisposablePtr watch = c.request.Subscribe([&](bool v) { requests.push_back(v); });
        // The second press shows that the first one was used up and does not block a new one. A
        // press takes 4 * 0.005 + 0.02 = 0.04 s, exactly two steps, so both start at the same
        // point of the fixed step.
        for (int press = 0; press < 2; ++press) {
            c.input();
            std::vector<bool> sampled;
            for (int frame = 0; frame < 5; ++frame) {
                Frame(frame < 4 ? 0.005 : 0.02);  // the fourth frame completes a fixed step
                sampled.push_back(c.request.Value());
            }
            EXPECT_EQ(sampled, (std::vector<bool>{false, false, false, true, false}))
                << c.what << " " << press;
        }
        // The first false comes from subscribing, and each press then adds one true and one false.
        EXPECT_EQ(requests, (std::vector<bool>{false, true, false, true, false})) << c.what;
    }
}

}  // namespace
}  // namespace CodeBase
