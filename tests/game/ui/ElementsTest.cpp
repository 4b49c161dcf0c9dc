/*
 * Runs the health, progress-bar, item, stamina and frame-rate widgets against a simulated scene
 * and checks what they draw. A test builds its objects under a shared canvas, changes a value on a
 * fake observer or calls the widget directly, then steps frames and reads back offsets, colours,
 * scales or text. Progress bars share one 200-unit geometry, so a bar's right offset converts
 * straight into a fraction. Timed checks usually come in pairs, one just before a movement should
 * end and one just after, so both the delay and the speed are pinned down. The boss and hero
 * fixtures extend the base one with their own observers and templates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CodeBase/UI/General/Components/FPSCounter.h"
#include "CodeBase/UI/General/Elements/Health/Boss/BossHealthDisplayElement.h"
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthDisplayElement.h"
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthDisplayElementFactory.h"
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthSlotMediator.h"
#include "CodeBase/UI/General/Elements/Items/Knife/KnifeItemElement.h"
#include "CodeBase/UI/General/Elements/Items/Strafe/StrafeItemElement.h"
#include "CodeBase/UI/General/Elements/ProgressBarElement.h"
#include "CodeBase/UI/General/Elements/Stamina/StaminaElement.h"
#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace CodeBase {
namespace {

using engine::Vector2;

// Frame length for the timed tests. Expected moments such as 3.5 s or 0.35 s are bracketed to
// within one of these steps, so a longer step would loosen the checks.
constexpr double kTenth = 0.1;

class ElementsTest : public UiTest {
protected:
    ElementsTest() {
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // Creates the object under the given parent before adding the component. The returned pointer
    // can itself serve as a parent, which is how a bar is nested in its frame.
    engine::RectTransform* Rect(const std::string& name, engine::Transform* parent) {
        engine::SceneObject* object = engine::SceneObject::Create(name, parent);
        return object->AddComponent<engine::RectTransform>();
    }
    // A 200 x 20 frame with a bar stretched across it.
    std::shared_ptr<ProgressBarElement> Bar(engine::RectTransform*& bar) {
        engine::RectTransform* frame = Rect("Frame", canvas->GetTransform());
        frame->SetSizeDelta({200, 20});
        bar = Rect("Bar", frame);
        // Anchors at the parent's two corners with zero offsets make the bar exactly as wide as
        // the frame. Pulling the right edge in then shows as a negative OffsetMax().x: 0 is full
        // and -100 is half of 200.
        bar->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        return std::make_shared<ProgressBarElement>(frame, bar);
    }
    // Valid only for bars made by Bar(), because 200 is that frame's width. An offset of -10 gives
    // 1 - 10 / 200 = 0.95.
    static float Progress(const engine::RectTransform* bar) {
        return 1.0f + bar->OffsetMax().x / 200.0f;
    }
    // Adding 0.5 before the cast rounds to the nearest frame count. Without it 0.3 / 0.1, which is
    // slightly below 3 in binary, would be cut to 2 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kTenth + 0.5), kTenth); }

    engine::SceneObject* canvas = nullptr;
};

TEST_F(ElementsTest, AProgressBarMovesItsRightEdgeAtOnceOrAfterADelay) {
    engine::RectTransform* bar = nullptr;
    const std::shared_ptr<ProgressBarElement> element = Bar(bar);
    EXPECT_FLOAT_EQ(bar->OffsetMax().x, 0.0f) << "a new bar is full";
    element->SetProgress(0.5f);
    EXPECT_FLOAT_EQ(bar->OffsetMax().x, -100.0f);
    EXPECT_FLOAT_EQ(bar->OffsetMin().x, 0.0f);
    EXPECT_FLOAT_EQ(element->GetProgress(), 0.5f);

    // Puts the bar back to full at once, so the delayed movement below starts from 1 and has half
    // the width to cover.
    element->SetProgress(1.0f);
    // The second argument is the delay and the third the time for a full width: 2 s of waiting,
    // then 0.5 * 7 = 3.5 s of movement. The 3.4 s and 0.1 s steps below land on either side of
    // that end.
    element->SetProgress(0.5f, 2.0f, 7.0f);
    Seconds(2.0);
    EXPECT_FLOAT_EQ(Progress(bar), 1.0f) << "nothing moves during the delay";
    Seconds(3.4);
    EXPECT_GT(Progress(bar), 0.5f);
    Seconds(0.1);
    EXPECT_NEAR(Progress(bar), 0.5f, 1e-5f) << "3.5 s for half the width";
}

TEST_F(ElementsTest, ASecondDelayedMovementReplacesAPendingOneFromWhereTheBarStands) {
    engine::RectTransform* bar = nullptr;
    const std::shared_ptr<ProgressBarElement> element = Bar(bar);
    element->SetProgress(0.5f, 2.0f, 7.0f);
    Seconds(1.0);
    // Called halfway through the first delay, so the wait starts again. By the next check 3 s have
    // passed in total; the first movement would have begun at 2 s, and a bar still at 1 shows it
    // was dropped.
    element->SetProgress(0.4f, 2.0f, 7.0f);
    Seconds(2.0);
    EXPECT_FLOAT_EQ(Progress(bar), 1.0f) << "the first movement never started";
    Seconds(4.1);
    EXPECT_GT(Progress(bar), 0.4f);
    Seconds(0.1);
    EXPECT_NEAR(Progress(bar), 0.4f, 1e-5f) << "4.2 s for 0.6 of the width";

    // The distance is zero here. The 3 s cover the whole 2 s delay and a second beyond it, so a
    // jump at the start of the movement would be seen.
    element->SetProgress(0.4f, 2.0f, 7.0f);
    Seconds(3.0);
    EXPECT_NEAR(Progress(bar), 0.4f, 1e-5f) << "a movement to where it stands leaves it there";
}

class BossDisplayTest : public ElementsTest {
protected:
    // The observers are ready before this body runs, since their member initialisers come first.
    // Bar() fills in health and damage as it builds each element, and the tests read the bars
    // through those pointers.
    BossDisplayTest() {
        engine::RectTransform* frame = Rect("Boss", canvas->GetTransform());
        group = frame->GetSceneObject()->AddComponent<engine::CanvasGroup>();
        display = std::make_shared<BossHealthDisplayElement>(group, Bar(health), Bar(damage), boss,
                                                             fight);
    }
    std::shared_ptr<FakeHealthObserver> boss = std::make_shared<FakeHealthObserver>();
    std::shared_ptr<FakeBossFightObserver> fight = std::make_shared<FakeBossFightObserver>();
    engine::RectTransform* health = nullptr;
    engine::RectTransform* damage = nullptr;
    engine::CanvasGroup* group = nullptr;
    std::shared_ptr<BossHealthDisplayElement> display;
};

TEST_F(BossDisplayTest, TheBarsShowWithTheFightAndTheDamageBarCatchesUpTwoSecondsAfterAHit) {
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // The first argument is the maximum and the second the current health, so one point is a
    // twentieth of the bar.
    boss->Set(20, 20);
    fight->isFight.SetValue(true);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << "faded in over 1 s";
    EXPECT_FLOAT_EQ(Progress(health), 1.0f);

    boss->currentHealth.SetValue(19);
    EXPECT_FLOAT_EQ(Progress(health), 0.95f) << "at once";
    Seconds(2.0);
    EXPECT_FLOAT_EQ(Progress(damage), 1.0f);
    // The damage bar has 0.05 of the width to cover at 7 s per width, which takes 0.35 s. Three
    // frames fall short of that and the fourth passes it.
    Seconds(0.3);
    EXPECT_GT(Progress(damage), 0.95f);
    Seconds(0.1);
    EXPECT_NEAR(Progress(damage), 0.95f, 1e-5f) << "0.35 s for a twentieth";

    fight->isFight.SetValue(false);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // The fight is over and the group is transparent, yet 18 / 20 must still reach the health bar.
    boss->currentHealth.SetValue(18);
    EXPECT_FLOAT_EQ(Progress(health), 0.9f) << "the bars follow a hidden boss";
}

TEST_F(BossDisplayTest, HitsInARowMoveTheDamageBarOnceTwoSecondsAfterTheLast) {
    boss->Set(20, 20);
    fight->isFight.SetValue(true);
    // The hits come at 0, 1 and 2 s, and each one restarts the 2 s delay. The full damage bar
    // checked at 4 s rules out a movement begun by the first or second hit.
    boss->currentHealth.SetValue(19);
    Seconds(1.0);
    boss->currentHealth.SetValue(18);
    Seconds(1.0);
    boss->currentHealth.SetValue(17);
    Seconds(2.0);
    EXPECT_FLOAT_EQ(Progress(damage), 1.0f);
    // From 20 to 17 is 3 / 20 = 0.15 of the width, or 0.15 * 7 = 1.05 s, so the bar is still
    // moving after 1.0 s and has arrived after 1.1 s.
    Seconds(1.0);
    EXPECT_GT(Progress(damage), 0.85f);
    Seconds(0.1);
    EXPECT_NEAR(Progress(damage), 0.85f, 1e-5f) << "0.15 of the width in 1.05 s";
}

TEST_F(BossDisplayTest, WithoutAMaximumOrOnceDisposedTheBarsStayAsTheyAre) {
    fight->isFight.SetValue(true);
    // No maximum has been set yet, so 5 cannot be turned into a fraction and the bar keeps its
    // full width. Once Set(10, 4) supplies one, 4 / 10 shows at once.
    boss->currentHealth.SetValue(5);
    EXPECT_FLOAT_EQ(Progress(health), 1.0f) << "no ratio without a maximum";
    boss->Set(10, 4);
    EXPECT_FLOAT_EQ(Progress(health), 0.4f);
    display->Dispose();
    boss->currentHealth.SetValue(2);
    EXPECT_FLOAT_EQ(Progress(health), 0.4f);
}

// Template for one slot. The mediator's _icon reference names the child object and its Image, and
// the icon's opaque starting colour is what the tests compare against for points not yet lost.
const char* kSlot = R"({"name": "Slot", "transform": {"type": "RectTransform"},
    "components": [{"type": "HeroHealthSlotMediator", "_icon": {"object": "Icon", "component": "Image"}}],
    "children": [{"name": "Icon", "transform": {"type": "RectTransform"},
                  "components": [{"type": "Image", "color": [0.9, 0.2, 0.2, 1]}]}]})";

class HeroDisplayTest : public ElementsTest {
protected:
    HeroDisplayTest() {
        // Registered before any test calls SpawnAsync, under the name the slots are loaded by.
        AddTemplate("HeroHealthSlot", kSlot);
        pivot = Rect("Slots", canvas->GetTransform());
    }
    // Call hero->Set with a non-zero maximum first, because the spawn waits for one and Result()
    // is read after just two frames. The check is an EXPECT since gtest's ASSERT macros cannot be
    // used in a function that returns a value.
    std::shared_ptr<HeroHealthDisplayElement> Spawn() {
        engine::Task<std::shared_ptr<HeroHealthDisplayElement>> spawn = factory->SpawnAsync(pivot);
        Frame(kTenth);
        Frame(kTenth);
        EXPECT_TRUE(spawn.IsCompleted());
        return spawn.Result();
    }
    // Goes through the mediator's own reference, so it also proves that _icon was resolved. The
    // index must be below the number of spawned slots.
    engine::Image* Icon(int index) {
        return pivot->GetChild(index)
            ->GetSceneObject()
            ->GetComponent<HeroHealthSlotMediator>()
            ->Icon()
            .Get();
    }

    // Must stay declared above factory, whose initialiser copies this pointer; members are
    // initialised in declaration order.
    std::shared_ptr<FakeHealthObserver> hero = std::make_shared<FakeHealthObserver>();
    std::shared_ptr<HeroHealthDisplayElementFactory> factory =
        std::make_shared<HeroHealthDisplayElementFactory>(addressables, hero);
    engine::RectTransform* pivot = nullptr;
};

TEST_F(HeroDisplayTest, SlotsAreMadeOnceTheHeroExistsAndALostPointDarkensFadesAndPunches) {
    engine::Task<std::shared_ptr<HeroHealthDisplayElement>> spawn = factory->SpawnAsync(pivot);
    Frames(5, kTenth);
    EXPECT_FALSE(spawn.IsCompleted()) << "waits while the maximum is 0";
    hero->Set(6, 6);
    Frame(kTenth);
    ASSERT_TRUE(spawn.IsCompleted());
    const std::shared_ptr<HeroHealthDisplayElement> display = spawn.Result();
    // Stops the test here on a wrong count, as the loop below indexes six slots.
    ASSERT_EQ(display->Slots().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(display->Slots()[static_cast<std::size_t>(i)]->GetTransform(),
                  pivot->GetChild(i));
    }
    EXPECT_FLOAT_EQ(Icon(5)->Color().a, 1.0f) << "with full health nothing shows";

    // Dropping from 6 to 5 empties the slot at index 5: the new health value is the index of the
    // slot just lost.
    hero->currentHealth.SetValue(5);
    // Roughly the middle of the effect, when the scale is off 1 and the red has dropped below its
    // initial 0.9. The 0.6 s that follow bring the total to 1.1 s, past the end of the tweens.
    Seconds(0.5);
    EXPECT_NE(Icon(5)->GetTransform()->LocalScale().x, 1.0f) << "punching";
    EXPECT_LT(Icon(5)->Color().r, 0.9f);
    Seconds(0.6);
    EXPECT_EQ(Icon(5)->Color(), engine::Color(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(Icon(5)->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(Icon(4)->Color(), engine::Color(0.9f, 0.2f, 0.2f, 1));

    hero->currentHealth.SetValue(4);
    Seconds(1.1);
    EXPECT_EQ(Icon(4)->Color(), engine::Color(0, 0, 0, 0));
    EXPECT_NEAR(Icon(5)->Color().a, 0.0f, 0.05f) << "a transparent slot stays so";
    EXPECT_EQ(Icon(3)->Color(), engine::Color(0.9f, 0.2f, 0.2f, 1));
}

// Each later loss replays the tweens on every lost slot: a slot still fading goes on down from
// where it stands, and a transparent one stays at 0, frame by frame.
TEST_F(HeroDisplayTest, ALostSlotNeverShowsAgainWhileLaterLossesReplayItsTweens) {
    hero->Set(6, 6);
    const std::shared_ptr<HeroHealthDisplayElement> display = Spawn();
    float five = Icon(5)->Color().a;
    // Captures five by reference and lowers it to the latest alpha, so each frame is compared with
    // the one before, not with the starting value. The 1e-6 allows for float rounding.
    const auto frameWithoutRise = [&](const char* when) {
        Frame(kTenth);
        EXPECT_LE(Icon(5)->Color().a, five + 1e-6f) << when;
        five = Icon(5)->Color().a;
    };
    hero->currentHealth.SetValue(5);
    for (int frame = 0; frame < 3; ++frame) {
        frameWithoutRise("first loss");
    }
    // If the first fade had already ended, the next loss would not overlap it and the loop below
    // would prove nothing about a running fade.
    ASSERT_GT(five, 0.1f) << "still fading";
    hero->currentHealth.SetValue(4);
    float four = Icon(4)->Color().a;
    for (int frame = 0; frame < 11; ++frame) {
        frameWithoutRise("second loss, while the first fade runs");
        EXPECT_LE(Icon(4)->Color().a, four + 1e-6f);
        four = Icon(4)->Color().a;
    }
    ASSERT_FLOAT_EQ(five, 0.0f);
    ASSERT_FLOAT_EQ(four, 0.0f);
    hero->currentHealth.SetValue(3);
    for (int frame = 0; frame < 11; ++frame) {
        Frame(kTenth);
        EXPECT_FLOAT_EQ(Icon(5)->Color().a, 0.0f) << "third loss, frame " << frame;
        EXPECT_FLOAT_EQ(Icon(4)->Color().a, 0.0f) << "third loss, frame " << frame;
    }
    EXPECT_EQ(Icon(3)->Color(), engine::Color(0, 0, 0, 0));
}

TEST_F(HeroDisplayTest, SlotsBuiltBelowFullHealthLoseTheirPointsAtOnce) {
    // Slots 0 to 3 are held and 4 and 5 are already lost when the element is built, with no health
    // change to trigger them. Slot 3 is the boundary that must stay opaque.
    hero->Set(6, 4);
    const std::shared_ptr<HeroHealthDisplayElement> display = Spawn();
    Seconds(1.1);
    EXPECT_EQ(Icon(3)->Color().a, 1.0f);
    EXPECT_FLOAT_EQ(Icon(4)->Color().a, 0.0f);
    EXPECT_FLOAT_EQ(Icon(5)->Color().a, 0.0f);
}

TEST_F(HeroDisplayTest, AFactoryDisposedDuringTheWaitGivesAnElementWithoutSlots) {
    engine::Task<std::shared_ptr<HeroHealthDisplayElement>> spawn = factory->SpawnAsync(pivot);
    Frame(kTenth);
    // The maximum is still 0, so the spawn is waiting. Disposing ends the wait on the next frame
    // with an empty element, and the maximum set later must not create slots.
    factory->Dispose();
    Frame(kTenth);
    ASSERT_TRUE(spawn.IsCompleted());
    EXPECT_TRUE(spawn.Result()->Slots().empty());
    hero->Set(6, 3);
    Frame(kTenth);
    EXPECT_EQ(pivot->ChildCount(), 0);
}

TEST_F(ElementsTest, ChargeBarsFollowTheRecoveryUntilDisposed) {
    auto observer = std::make_shared<FakeItemObserver>();
    observer->chargeRecovering.SetValue(1.0f);
    engine::Image* knifeBar =
        Rect("Knife", canvas->GetTransform())->GetSceneObject()->AddComponent<engine::Image>();
    engine::Image* strafeBar =
        Rect("Strafe", canvas->GetTransform())->GetSceneObject()->AddComponent<engine::Image>();
    // Both bars start empty so that a fill of 1 can only have come from the constructors reading
    // the observer's current value.
    knifeBar->SetFillAmount(0.0f);
    strafeBar->SetFillAmount(0.0f);
    KnifeItemElement knife(knifeBar, observer);
    StrafeItemElement strafe(strafeBar, observer);
    EXPECT_FLOAT_EQ(knifeBar->FillAmount(), 1.0f) << "the current value at once";
    EXPECT_FLOAT_EQ(strafeBar->FillAmount(), 1.0f);

    observer->chargeRecovering.SetValue(2.0f / 3.0f);
    EXPECT_FLOAT_EQ(knifeBar->FillAmount(), 2.0f / 3.0f);
    knife.Dispose();
    strafe.Dispose();
    observer->chargeRecovering.SetValue(0.9f);
    EXPECT_FLOAT_EQ(knifeBar->FillAmount(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(strafeBar->FillAmount(), 2.0f / 3.0f);
}

TEST_F(ElementsTest, TheFrameRateCounterShowsTheTruncatedAverageOfThirtyFrames) {
    const std::shared_ptr<engine::SceneObject> counterTemplate = ReadTemplate(
        R"({"name": "Fps", "transform": {"type": "RectTransform"},
            "components": [{"type": "Text", "text": "-"},
                           {"type": "FPSCounter", "_fpsText": {"object": "", "component": "Text"}}]})");
    engine::SceneObject* counter =
        engine::Object::Instantiate(*counterTemplate, canvas->GetTransform());
    const engine::Text* text = counter->GetComponent<engine::Text>();
    constexpr double kFrame32 = 1.0 / 32.0;  // exact in binary
    // The average always divides by 30 slots, with unused ones counting as 0. One frame gives 32 /
    // 30 = 1.07, shown as 1; 29 frames give 928 / 30 = 30.93, shown as 30; the thirtieth gives
    // exactly 32.
    Frame(kFrame32);
    EXPECT_EQ(text->GetText(), "1") << "32 / 30";
    Frames(28, kFrame32);
    EXPECT_EQ(text->GetText(), "30") << "29 of 30 slots";
    Frame(kFrame32);
    EXPECT_EQ(text->GetText(), "32");

    // A time scale of 0 makes the next frame last 0 s, which has no finite rate. The counter must
    // leave it out of the average.
    engine::Time::SetTimeScale(0.0f);
    Frame(kFrame32);
    EXPECT_EQ(text->GetText(), "32") << "a frame of no duration changes nothing";
}

// Whatever the frame time, the reading stays a number an int holds: a frame far shorter than any
// the game runs, or one so short that its rate is infinite, shows the largest int.
TEST_F(ElementsTest, TheFrameRateCounterStaysInRangeWhateverTheFrameTime) {
    const std::shared_ptr<engine::SceneObject> counterTemplate = ReadTemplate(
        R"({"name": "Fps", "transform": {"type": "RectTransform"},
            "components": [{"type": "Text", "text": "-"},
                           {"type": "FPSCounter", "_fpsText": {"object": "", "component": "Text"}}]})");
    struct Case {
        double frame;
        int frames;
    };
    // At 1e-10 s the rate is 1e10, beyond the int limit of 2147483647 once the slots are full. At
    // 1e-40 s it would be 1e40, above the largest float of about 3.4e38, so a single frame is
    // enough.
    for (const Case c : {Case{1e-10, 30}, Case{1e-40, 1}}) {
        const engine::Ref<engine::SceneObject> counter =
            engine::Object::Instantiate(*counterTemplate, canvas->GetTransform());
        const engine::Ref<engine::Text> text = counter->GetComponent<engine::Text>();
        Frames(c.frames, c.frame);
        EXPECT_EQ(text->GetText(), "2147483647") << c.frame << " s";
        // Removes this case's counter and runs a frame before the next case creates its own, so
        // the two do not share the canvas.
        engine::Object::Destroy(counter.Get());
        Frame(kTenth);
    }
}

TEST_F(ElementsTest, AStaminaRowShowsOrHidesOnlyTheSlotsThatChange) {
    std::string slots;
    std::string refs;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        // The comma goes before every entry but the first, as JSON allows no stray one. Slot and
        // reference texts are built together so that the names in _slots match the children.
        slots += std::string(i ? "," : "") + R"({"name": ")" + name + R"(",
            "components": [{"type": "StaminaSlotElement",
                            "_frontSprite": {"object": ")" +
                 name + R"(/Front", "component": "SpriteRenderer"}}],
            "children": [{"name": "Front", "components": [{"type": "SpriteRenderer"}]}]})";
        refs += std::string(i ? "," : "") + R"({"object": ")" + name +
                R"(", "component": "StaminaSlotElement"})";
    }
    engine::SceneObject* row = engine::Object::Instantiate(*ReadTemplate(
        R"({"name": "Stamina", "components": [{"type": "StaminaElement", "_slots": [)" + refs +
        R"(]}], "children": [)" + slots + "]}"));
    Frame(kTenth);
    auto* stamina = row->GetComponent<StaminaElement>();
    ASSERT_NE(stamina, nullptr);
    const auto front = [row](int i) {
        return row->FindChild("Slot" + std::to_string(i) + "/Front")
            ->GetComponent<engine::SpriteRenderer>();
    };

    // Setting the value a new row already shows must start no punch, so the scale stays at 1.
    stamina->SetValue(0);
    Frame(kTenth);
    EXPECT_FLOAT_EQ(front(0)->GetTransform()->LocalScale().x, 1.0f) << "0 is what a new row shows";
    stamina->SetValue(3);
    // Lets the effects of showing three slots finish, so any scale change seen after the next call
    // belongs to that call.
    Seconds(1.1);
    // From 3 to 2 only index 2 changes. It is caught mid-punch at 0.3 s and is transparent by 1.1
    // s, while slots 0 and 1 stay as they were.
    stamina->SetValue(2);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(front(0)->GetTransform()->LocalScale().x, 1.0f) << "already shown";
    EXPECT_NE(front(2)->GetTransform()->LocalScale().x, 1.0f) << "the third slot punches";
    Seconds(0.8);
    EXPECT_FLOAT_EQ(front(2)->Color().a, 0.0f);
    EXPECT_FLOAT_EQ(front(1)->Color().a, 1.0f);
}

}  // namespace
}  // namespace CodeBase
