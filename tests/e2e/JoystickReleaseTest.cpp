// One release of the knife or strafe joystick, pressed, dragged and let go through the engine's
// input path, makes exactly one strike or one strafe and spends one charge, whatever the frame
// time (frames with no, one or several fixed steps; displays from 20 to 360 Hz) and whether the
// mouse or a finger does it. A click elsewhere strikes once in the default desktop run and does
// nothing on a phone. So do the quickest clicks, taps and key taps: pressed and let go between
// two frames, in a frame that runs a fixed step and in one that does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Events/StrafeEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Data/Static/Constants/HeroConstants.h"
#include "CodeBase/Data/Static/Constants/ScreenConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "CodeBase/UI/General/Elements/Joysticks/JoystickWrapper.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowMediator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/scene/Transform.h"
#include "support/GameHarness.h"

namespace CodeBase {
namespace {

using Testing::GameHarness;

struct ReleaseCase {
    const char* name;
    bool device;
    double frameTime;
};

void PrintTo(const ReleaseCase& timing, std::ostream* out) {
    *out << timing.name;
}

// 1/60 s: mostly one fixed step (0.02 s) per frame, every sixth frame none; 1/30 s: one or two;
// 1/20 s: two or three; 1/100 s: one every other frame; 1/144 and 1/240 s: one in every three or
// five frames, so most two-frame spans have none.
const ReleaseCase kCases[] = {
    {"Mouse240", false, 1.0 / 240.0}, {"Mouse144", false, 1.0 / 144.0},
    {"Mouse100", false, 1.0 / 100.0}, {"Mouse60", false, 1.0 / 60.0},
    {"Mouse30", false, 1.0 / 30.0},   {"Mouse20", false, 1.0 / 20.0},
    {"Finger240", true, 1.0 / 240.0}, {"Finger144", true, 1.0 / 144.0},
    {"Finger100", true, 1.0 / 100.0}, {"Finger60", true, 1.0 / 60.0},
    {"Finger30", true, 1.0 / 30.0},   {"Finger20", true, 1.0 / 20.0},
};

// A fight next to a skeleton, played through the real input path, counting what comes of it.
class JoystickFight {
public:
    explicit JoystickFight(GameHarness::Options options)
        : game(options), ecs(game.ProjectContainer()->Resolve<IEcsService>()), options_(options) {}

    int Frames(double seconds) const {
        return static_cast<int>(seconds / options_.frameTime + 0.5);
    }

    // Presses PLAY and plays until the heads-up display is open.
    void Play() {
        ASSERT_TRUE(game.RunUntil([&] { return game.ScreenCentreOf("PlayButton").has_value(); },
                                  Frames(5)));
        ASSERT_TRUE(game.Tap("PlayButton"));
        ASSERT_TRUE(game.RunUntil(
            [&] {
                auto hud = game.Resolve<IHUDWindow>();
                return hud && hud->IsOpened().Value();
            },
            Frames(5)))
            << "the fight begins";
    }

    // Plays until the first skeleton exists, then stands it one unit beside the hero, within
    // the knife's reach.
    void FightNextToASkeleton() {
        ASSERT_NO_FATAL_FAILURE(Play());
        auto enemies = ecs->GetFilter<EnemyTag>().Inc<NavigationAgentComponent>().End();
        auto heroes = ecs->GetFilter<HeroTag>().Inc<TransformComponent>().End();
        ASSERT_TRUE(game.RunUntil(
            [&] { return heroes->GetEntitiesCount() > 0 && enemies->GetEntitiesCount() > 0; },
            Frames(20)))
            << "the first wave spawns a skeleton";
        hero = (*heroes)[0];
        enemy = (*enemies)[0];
        const engine::Vector3 at =
            ecs->GetPool<TransformComponent>()->Get(hero).Transform()->Position();
        ecs->GetPool<NavigationAgentComponent>()->Get(enemy).NavigationAgent()->Warp(
            at + engine::Vector3(1.0f, 0.0f, 0.0f));
        game.Step();
    }

    // Presses the joystick, drags it to one side and lets go, as a mouse or a finger.
    void Release(const char* joystick) {
        const auto centre = game.ScreenCentreOf(joystick);
        ASSERT_TRUE(centre) << joystick;
        Release(*centre, *centre + engine::Vector2(0.0f, 60.0f));
    }
    void Release(engine::Vector2 pressed, engine::Vector2 aimed) {
        if (options_.device) {
            game.Input().BeginTouch(0, pressed);
            Watch(1);
            game.Input().MoveTouch(0, aimed);
            Watch(2);
            game.Input().EndTouch(0, aimed);
        } else {
            game.Input().PressPointer(pressed);
            Watch(1);
            game.Input().MovePointer(aimed);
            Watch(2);
            game.Input().ReleasePointer(aimed);
        }
    }

    // Whether the next frame runs a fixed step: the engine's accumulator (game time not yet
    // stepped) gains the frame time, and a step runs once it holds a whole one.
    bool NextFrameRunsAFixedStep() {
        const engine::Engine& engine = game.Engine();
        const double accumulator = engine.GameTime() - engine.FixedTime();
        return accumulator + static_cast<float>(options_.frameTime) + 1e-7 >=
               engine.FixedDeltaTime();
    }

    // Steps to a frame that runs a fixed step (or to one that runs none), queues `input` for it
    // (a press and a release, both latched in that one frame) and plays that frame.
    void InOneFrame(bool withAFixedStep, const std::function<void()>& input) {
        for (int i = 0; i < 100 && NextFrameRunsAFixedStep() != withAFixedStep; ++i) {
            Watch(1);
        }
        ASSERT_EQ(NextFrameRunsAFixedStep(), withAFixedStep);
        const std::int64_t steps = engine::Time::FixedStepCount();
        input();
        Watch(1);
        ASSERT_EQ(engine::Time::FixedStepCount() > steps, withAFixedStep) << "the frame planned";
    }
    void ClickInOneFrame(bool withAFixedStep, engine::Vector2 at) {
        InOneFrame(withAFixedStep, [&] {
            if (options_.device) {
                game.Input().BeginTouch(0, at);
                game.Input().EndTouch(0, at);
            } else {
                game.Input().PressPointer(at);
                game.Input().ReleasePointer(at);
            }
        });
    }

    // Steps, counting the strikes on the skeleton (a TakeDamageEvent lives from the hero's tick
    // to the next frame's damage calculation), the strafes begun and the charges spent.
    void Watch(int frames) {
        auto damage = ecs->GetPool<TakeDamageEvent>();
        auto knife = ecs->GetPool<KnifeItemParameters>();
        auto strafe = ecs->GetPool<StrafeItemParameters>();
        auto strafing = ecs->GetPool<StrafeEvent>();
        for (int i = 0; i < frames; ++i) {
            const int knifeBefore = knife->Get(hero).CurrentCharges;
            const int strafeBefore = strafe->Get(hero).Charges;
            const bool strafingBefore = strafing->Has(hero);
            game.Step();
            strikes += damage->Has(enemy) ? 1 : 0;
            knifeSpent += knife->Get(hero).CurrentCharges < knifeBefore ? 1 : 0;
            strafeSpent += strafe->Get(hero).Charges < strafeBefore ? 1 : 0;
            strafes += !strafingBefore && strafing->Has(hero) ? 1 : 0;
        }
    }

    GameHarness game;
    std::shared_ptr<IEcsService> ecs;
    int hero = -1;
    int enemy = -1;
    int strikes = 0;
    int knifeSpent = 0;
    int strafeSpent = 0;
    int strafes = 0;

private:
    GameHarness::Options options_;
};

class JoystickReleaseTest : public ::testing::TestWithParam<ReleaseCase>, public JoystickFight {
protected:
    JoystickReleaseTest()
        : JoystickFight(GameHarness::Options{GetParam().device, 7, GetParam().frameTime}) {}
};

TEST_P(JoystickReleaseTest, EachKnifeReleaseStrikesTheSkeletonOnceAndSpendsOneCharge) {
    FightNextToASkeleton();
    Release("AttackJoystick");
    Watch(Frames(0.6));
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(knifeSpent, 1);
    EXPECT_EQ(ecs->GetPool<KnifeItemParameters>()->Get(hero).CurrentCharges, 2);

    Release("AttackJoystick");
    Watch(Frames(0.6));
    EXPECT_EQ(strikes, 2);
    EXPECT_EQ(knifeSpent, 2);
}

TEST_P(JoystickReleaseTest, EachStrafeReleaseStrafesOnceAndSpendsTheStrafeCharge) {
    FightNextToASkeleton();
    Release("StrafeJoystick");
    Watch(Frames(0.6));
    EXPECT_EQ(strafes, 1);
    EXPECT_EQ(strafeSpent, 1);

    Watch(Frames(1.5));  // the charge recovers
    Release("StrafeJoystick");
    Watch(Frames(0.6));
    EXPECT_EQ(strafes, 2);
    EXPECT_EQ(strafeSpent, 2);
    EXPECT_EQ(knifeSpent, 0) << "letting go of the strafe joystick swings no knife";
}

TEST_P(JoystickReleaseTest, AClickElsewhereStrikesOnceOnTheDesktopAndNotOnAPhone) {
    FightNextToASkeleton();
    const engine::Vector2 elsewhere(640.0f, 300.0f);  // the middle of the screen: no joystick
    const int expected = GetParam().device ? 0 : 1;
    Release(elsewhere, elsewhere);
    Watch(Frames(0.6));
    EXPECT_EQ(strikes, expected);
    EXPECT_EQ(knifeSpent, expected);

    Release(elsewhere, elsewhere);
    Watch(Frames(0.6));
    EXPECT_EQ(strikes, 2 * expected);
    EXPECT_EQ(strafes, 0);
}

INSTANTIATE_TEST_SUITE_P(Timings, JoystickReleaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReleaseCase>& timing) {
                             return std::string(timing.param.name);
                         });

// The quickest input: a press and its release latched in one frame. Every click on the knife
// joystick strikes once; on the strafe joystick it dashes once and never strikes; on the move
// joystick it never strikes; elsewhere it strikes once on the desktop and does nothing on a
// phone; a tap of the space key dashes once on the desktop and does nothing on a phone. Each is
// done in a frame that runs a fixed step and, where the display has them, in one that runs none.
enum class QuickInput { Knife, Strafe, Move, Elsewhere, Space };

struct QuickCase {
    ReleaseCase timing;
    QuickInput input;
};

const ReleaseCase kQuickTimings[] = {
    {"Mouse360", false, 1.0 / 360.0}, {"Mouse240", false, 1.0 / 240.0},
    {"Mouse144", false, 1.0 / 144.0}, {"Mouse60", false, 1.0 / 60.0},
    {"Mouse30", false, 1.0 / 30.0},   {"Finger240", true, 1.0 / 240.0},
    {"Finger144", true, 1.0 / 144.0}, {"Finger60", true, 1.0 / 60.0},
    {"Finger30", true, 1.0 / 30.0},
};

class QuickInputTest : public ::testing::TestWithParam<std::tuple<ReleaseCase, QuickInput>>,
                       public JoystickFight {
protected:
    QuickInputTest()
        : JoystickFight(GameHarness::Options{Timing().device, 7, Timing().frameTime}) {}
    static const ReleaseCase& Timing() { return std::get<0>(GetParam()); }
    static QuickInput Kind() { return std::get<1>(GetParam()); }
};

TEST_P(QuickInputTest, APressAndReleaseInOneFrameDoesWhatItsPlaceSays) {
    ASSERT_NO_FATAL_FAILURE(FightNextToASkeleton());
    const bool desktop = !Timing().device;
    int expectedStrikes = 0;
    int expectedDashes = 0;
    std::function<void()> input;
    const auto clickOn = [&](const char* joystick) {
        const auto centre = game.ScreenCentreOf(joystick);
        EXPECT_TRUE(centre) << joystick;
        return centre.value_or(engine::Vector2::Zero());
    };
    engine::Vector2 at;
    switch (Kind()) {
        case QuickInput::Knife:
            at = clickOn("AttackJoystick");
            expectedStrikes = 1;
            break;
        case QuickInput::Strafe:
            at = clickOn("StrafeJoystick");
            expectedDashes = 1;
            break;
        case QuickInput::Move:
            at = clickOn("MoveJoystick");
            break;
        case QuickInput::Elsewhere:
            at = engine::Vector2(640.0f, 300.0f);  // the middle of the screen: no joystick
            expectedStrikes = desktop ? 1 : 0;
            break;
        case QuickInput::Space:
            expectedDashes = desktop ? 1 : 0;
            break;
    }
    // At 50 Hz and below every frame runs a fixed step.
    std::vector<bool> frames = {true};
    if (Timing().frameTime < engine::Time::FixedDeltaTime()) {
        frames.push_back(false);
    }
    int clicks = 0;
    for (const bool withAFixedStep : frames) {
        ++clicks;
        if (Kind() == QuickInput::Space) {
            ASSERT_NO_FATAL_FAILURE(InOneFrame(withAFixedStep, [&] {
                game.Input().PressKey(engine::KeyCode::Space);
                game.Input().ReleaseKey(engine::KeyCode::Space);
            }));
        } else {
            ASSERT_NO_FATAL_FAILURE(ClickInOneFrame(withAFixedStep, at));
        }
        Watch(Frames(1.6));  // the strike ends; the strafe charge recovers
        const char* frame = withAFixedStep ? "in a frame with a fixed step" : "in a frame without";
        EXPECT_EQ(strikes, clicks * expectedStrikes) << frame;
        EXPECT_EQ(knifeSpent, clicks * expectedStrikes) << frame;
        EXPECT_EQ(strafes, clicks * expectedDashes) << frame;
        EXPECT_EQ(strafeSpent, clicks * expectedDashes) << frame;
    }
}

using QuickParam = std::tuple<ReleaseCase, QuickInput>;

std::string QuickName(const ::testing::TestParamInfo<QuickParam>& info) {
    static const char* const kinds[] = {"Knife", "Strafe", "Move", "Elsewhere", "Space"};
    return std::string(std::get<0>(info.param).name) +
           kinds[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Timings, QuickInputTest,
    ::testing::Combine(::testing::ValuesIn(kQuickTimings),
                       ::testing::Values(QuickInput::Knife, QuickInput::Strafe, QuickInput::Move,
                                         QuickInput::Elsewhere, QuickInput::Space)),
    QuickName);

// The click on PLAY is the start window's, not the hero's: whether it is held for one frame or
// twelve, on the fastest displays, it leaves the knife charged through the fight's first second.
TEST(PlayClick, TheClickOnPlaySpendsNoKnifeChargeInTheFight) {
    for (const double rate : {240.0, 360.0}) {
        for (int held = 1; held <= 12; ++held) {
            SCOPED_TRACE(std::to_string(static_cast<int>(rate)) + " Hz, held " +
                         std::to_string(held) + " frames");
            JoystickFight fight(GameHarness::Options{false, 7, 1.0 / rate});
            GameHarness& game = fight.game;
            ASSERT_TRUE(game.RunUntil([&] { return game.ScreenCentreOf("PlayButton").has_value(); },
                                      fight.Frames(5)));
            const engine::Vector2 play = *game.ScreenCentreOf("PlayButton");
            game.Input().PressPointer(play);
            game.Step(held);
            game.Input().ReleasePointer(play);
            auto heroes = fight.ecs->GetFilter<HeroTag>().Inc<KnifeItemParameters>().End();
            ASSERT_TRUE(
                game.RunUntil([&] { return heroes->GetEntitiesCount() > 0; }, fight.Frames(5)));
            const int hero = (*heroes)[0];
            auto knife = fight.ecs->GetPool<KnifeItemParameters>();
            int lowest = knife->Get(hero).CurrentCharges;
            for (int i = 0; i < fight.Frames(1.0); ++i) {
                game.Step();
                lowest = std::min(lowest, knife->Get(hero).CurrentCharges);
            }
            EXPECT_EQ(lowest, HeroConstants::Stamina);
        }
    }
}

// Gap in pixels between two screen rectangles (0 when they touch or overlap).
float Gap(const engine::Rect& a, const engine::Rect& b) {
    const float dx = std::max({0.0f, b.xMin() - a.xMax(), a.xMin() - b.xMax()});
    const float dy = std::max({0.0f, b.yMin() - a.yMax(), a.yMin() - b.yMax()});
    return std::hypot(dx, dy);
}

// A new touch within 100 px of a held one continues it, so two joysticks' press areas (their
// backgrounds; the handles lie inside) must stay farther apart than that on every window the
// game allows: the smallest, and any larger shape.
TEST(JoystickLayout, ThePressAreasOfAnyTwoJoysticksStayMoreThanATouchApart) {
    const struct {
        int width;
        int height;
    } windows[] = {{ScreenConstants::MinimumWidth, ScreenConstants::MinimumHeight},
                   {ScreenConstants::MinimumWidth, 2160},
                   {3440, ScreenConstants::MinimumHeight},
                   {1280, 720},
                   {1920, 1080}};
    const char* const areas[] = {"MoveJoystick/Background", "AttackJoystick/Background",
                                 "StrafeJoystick/Background"};
    for (const auto& window : windows) {
        JoystickFight fight(GameHarness::Options{true, 7, 1.0 / 60.0, window.width, window.height});
        ASSERT_NO_FATAL_FAILURE(fight.Play());
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                const auto first = fight.game.ScreenRectOf(areas[a]);
                const auto second = fight.game.ScreenRectOf(areas[b]);
                ASSERT_TRUE(first && second);
                EXPECT_GT(Gap(*first, *second), 100.0f) << areas[a] << " and " << areas[b] << " on "
                                                        << window.width << "x" << window.height;
            }
        }
    }
}

// Two fingers on the knife and strafe joysticks, each put down at the edge of its press area
// nearest the other, on the smallest window: each joystick follows its own finger, and lifting
// them gives one dash and one strike.
TEST(JoystickLayout, TwoFingersAtTheNearEdgesOfTheKnifeAndStrafeJoysticksKeepTheirOwn) {
    JoystickFight fight(GameHarness::Options{true, 7, 1.0 / 60.0, ScreenConstants::MinimumWidth,
                                             ScreenConstants::MinimumHeight});
    ASSERT_NO_FATAL_FAILURE(fight.FightNextToASkeleton());
    const auto knifeArea = fight.game.ScreenRectOf("AttackJoystick/Background");
    const auto strafeArea = fight.game.ScreenRectOf("StrafeJoystick/Background");
    ASSERT_TRUE(knifeArea && strafeArea);
    ASSERT_LT(strafeArea->xMax(), knifeArea->xMin()) << "the strafe joystick is left of the knife";
    const float y = (std::max(knifeArea->yMin(), strafeArea->yMin()) +
                     std::min(knifeArea->yMax(), strafeArea->yMax())) *
                    0.5f;
    const engine::Vector2 knifeEdge(knifeArea->xMin() + 1.0f, y);
    const engine::Vector2 strafeEdge(strafeArea->xMax() - 1.0f, y);
    auto hud = fight.game.Resolve<IHUDWindow>();
    ASSERT_TRUE(hud);
    const auto& mediator = hud->References().Mediator;

    fight.game.Input().BeginTouch(1, knifeEdge);
    fight.Watch(2);
    fight.game.Input().BeginTouch(2, strafeEdge);
    fight.Watch(2);
    EXPECT_TRUE(mediator->AttackJoystick()->IsPressed().Value());
    EXPECT_TRUE(mediator->StrafeJoystick()->IsPressed().Value()) << "the second finger is its own";
    fight.game.Input().MoveTouch(1, knifeEdge + engine::Vector2(0.0f, 40.0f));
    fight.game.Input().MoveTouch(2, strafeEdge + engine::Vector2(0.0f, 40.0f));
    fight.Watch(2);
    EXPECT_GT(mediator->AttackJoystick()->Input().Value().y, 0.0f);
    EXPECT_GT(mediator->StrafeJoystick()->Input().Value().y, 0.0f);

    fight.game.Input().EndTouch(2);
    fight.Watch(fight.Frames(0.3));
    EXPECT_TRUE(mediator->AttackJoystick()->IsPressed().Value()) << "lifting the strafe finger";
    fight.game.Input().EndTouch(1);
    fight.Watch(fight.Frames(0.6));
    EXPECT_EQ(fight.strafes, 1);
    EXPECT_EQ(fight.strafeSpent, 1);
    EXPECT_EQ(fight.strikes, 1);
    EXPECT_EQ(fight.knifeSpent, 1);
}

}  // namespace
}  // namespace CodeBase
