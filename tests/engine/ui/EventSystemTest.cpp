/*
 * Checks how the UI finds the graphics under a point and turns pointer and touch input into button
 * clicks. Tests build canvases, images and buttons, then either raycast directly through Hits or
 * queue events on the scripted input and tick the engine, which delivers them. Raycasts answer at
 * once, while clicks are counted only after a tick. Buttons report through listeners that raise a
 * counter owned by the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class EventSystemTest : public UiFixture {
protected:
    // Returns the names of the objects hit, in raycast order, so a test can compare the whole
    // stack in one line. The raw hits stay in results for further checks.
    std::vector<std::string> Hits(Vector2 point) {
        EventSystem::Current().RaycastAll(point, results);
        std::vector<std::string> names;
        for (const RaycastResult& result : results) {
            EXPECT_EQ(result.graphic->GetSceneObject(), result.gameObject.Get());
            names.push_back(result.gameObject->Name());
        }
        return names;
    }

    // A button with its image, counting its clicks.
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                       int& clicks) {
        // The button sits on the image's own object, so the image is the graphic that raycasts
        // find for it. The listener keeps a reference to clicks, which must live as long as input
        // can reach the button.
        Image* image = MakeImage(name, parent, position, size);
        Button* button = image->GetSceneObject()->AddComponent<Button>();
        button->OnClick().AddListener([&clicks] { ++clicks; });
        return button;
    }

    std::vector<RaycastResult> results;
    ScriptedInput input;
};

using Names = std::vector<std::string>;

TEST_F(EventSystemTest, RaycastAllListsHitsTopmostFirst) {
    Canvas* back = MakeCanvas("Back", 0);
    Image* panel = MakeImage("Panel", back->GetTransform(), Vector2(0, 0), Vector2(400, 400));
    MakeImage("Deep", panel->GetTransform(), Vector2(10, 10), Vector2(100, 100));
    MakeImage("Later", back->GetTransform(), Vector2(50, 50), Vector2(100, 100));
    MakeImage("Elsewhere", back->GetTransform(), Vector2(500, 500), Vector2(10, 10));
    Canvas* front = MakeCanvas("Front", 5);
    MakeImage("Popup", front->GetTransform(), Vector2(0, 0), Vector2(100, 100));
    // Despite the highest sorting order, 10, the camera canvas comes last in the lists below: both
    // overlay canvases go before it, even the one later set to -1.
    Canvas* world = MakeCanvas("CameraCanvas", 10);
    world->SetRenderMode(RenderMode::ScreenSpaceCamera);
    MakeImage("Backdrop", world->GetTransform(), Vector2(0, 0), Vector2(800, 600));

    // Within a canvas, later in the hierarchy is higher: Deep lies above its parent Panel but
    // below Later, Panel's next sibling.
    EXPECT_EQ(Hits(Vector2(60, 60)), (Names{"Popup", "Later", "Deep", "Panel", "Backdrop"}));
    EXPECT_EQ(Hits(Vector2(30, 30)), (Names{"Popup", "Deep", "Panel", "Backdrop"}));
    // Deep spans 10 to 110, and the upper edge is outside, so 110 misses it while Later, 50 to
    // 150, is hit.
    EXPECT_EQ(Hits(Vector2(110, 110)), (Names{"Later", "Panel", "Backdrop"}))
        << "edges are half-open";
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI(Vector2(505, 505)));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(Vector2(900, 900)));

    front->SetSortingOrder(-1);
    EXPECT_EQ(Hits(Vector2(60, 60)), (Names{"Later", "Deep", "Panel", "Popup", "Backdrop"}));
    // Panel is the first graphic of Back and has depth 0 even now that Popup's canvas sorts
    // beneath it.
    EXPECT_EQ(panel->Depth(), 0);
    // After four raycasts into the same list it holds just the last five hits, so each call
    // replaces the earlier ones.
    EXPECT_EQ(results.size(), 5u);
}

TEST_F(EventSystemTest, RaycastsSkipHiddenDisabledAndBlockedGraphicsButNotTransparentOnes) {
    Canvas* canvas = MakeCanvas("Canvas");
    Transform* root = canvas->GetTransform();
    // The small images share one rectangle around this point, so any that is missing from the hits
    // was filtered out, not missed by position.
    const Vector2 at(5, 5), size(10, 10);
    MakeImage("Visible", root, Vector2(), size);
    MakeImage("Inactive", root, Vector2(), size)->GetSceneObject()->SetActive(false);
    MakeImage("Disabled", root, Vector2(), size)->SetEnabled(false);
    MakeImage("NoTarget", root, Vector2(), size)->SetRaycastTarget(false);
    MakeImage("ClearColour", root, Vector2(), size)->SetColor(Color::Clear());
    Image* faded = MakeImage("Faded", root, Vector2(), size);
    faded->GetSceneObject()->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    RectTransform* group = MakeRect("Group", root, Vector2(), size);
    auto* blocker = group->GetSceneObject()->AddComponent<CanvasGroup>();
    blocker->SetBlocksRaycasts(false);
    MakeImage("Unblocked", group, Vector2(), size);
    auto* label = SceneObject::Create("Label", group)->AddComponent<Text>();
    // Big enough to cover the test point without being placed.
    label->GetRectTransform()->SetSizeDelta(Vector2(1000, 1000));
    // Covers the point too, but with no canvas above it it can't be hit.
    MakeImage("NoCanvas", nullptr, Vector2(), Vector2(1000, 1000));

    EXPECT_EQ(Hits(at), (Names{"Faded", "ClearColour", "Visible"}));

    blocker->SetBlocksRaycasts(true);
    EXPECT_EQ(Hits(at), (Names{"Label", "Unblocked", "Faded", "ClearColour", "Visible"}))
        << "a group change shows at the next raycast";
    blocker->SetEnabled(false);
    // The group's own flag still lets hits through here; Label and Unblocked vanish because their
    // parent is inactive.
    group->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Hits(at), (Names{"Faded", "ClearColour", "Visible"}));
    canvas->SetEnabled(false);
    EXPECT_TRUE(Hits(at).empty());
}

TEST_F(EventSystemTest, NestedCanvasGroupAlphasMultiply) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* outer = MakeRect("Outer", canvas->GetTransform(), Vector2(), Vector2(10, 10));
    outer->GetSceneObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* image = MakeImage("Image", outer, Vector2(), Vector2(10, 10));
    auto* inner = image->GetSceneObject()->AddComponent<CanvasGroup>();
    // Alpha is clamped to 1, so 1.4 reads back as 1.0.
    inner->SetAlpha(1.4f);
    EXPECT_EQ(inner->Alpha(), 1.0f);
    inner->SetAlpha(0.4f);
    engine.Tick(0.02);
    // 0.5 from the outer group times 0.4 from the group on the image's own object gives 0.2.
    EXPECT_FLOAT_EQ(image->InheritedAlpha(), 0.2f);
}

TEST_F(EventSystemTest, AClickNeedsAPressAndAReleaseOnTheSameButton) {
    Canvas* canvas = MakeCanvas("Canvas");
    int clicksA = 0, clicksB = 0;
    MakeButton("A", canvas->GetTransform(), Vector2(0, 0), Vector2(100, 100), clicksA);
    MakeButton("B", canvas->GetTransform(), Vector2(200, 0), Vector2(100, 100), clicksB);
    const Vector2 onA(50, 50), onB(250, 50), outside(500, 500);
    // One gesture and the clicks expected on A and on B; the counters are reset before each
    // gesture.
    struct Step {
        const char* what;
        Vector2 press, release;
        int a, b;
    };
    const Step steps[] = {
        {"press and release on A", onA, onA, 1, 0},
        {"release outside", onA, outside, 0, 0},
        {"press outside", outside, onA, 0, 0},
        {"from A to B", onA, onB, 0, 0},
        {"on B", onB, onB, 0, 1},
    };
    for (const Step& step : steps) {
        clicksA = clicksB = 0;
        input.PressPointer(step.press);
        engine.Tick(0.02);
        // The pointer leaves both buttons between press and release. The first and last gestures
        // still click, so only the two end points count, not the path.
        input.MovePointer(outside);
        engine.Tick(0.02);
        input.ReleasePointer(step.release);
        engine.Tick(0.02);
        EXPECT_EQ(clicksA, step.a) << step.what;
        EXPECT_EQ(clicksB, step.b) << step.what;
    }

    clicksA = 0;
    // Both events are queued before the tick, so one frame must handle the press before the
    // release.
    input.Click(onA);
    engine.Tick(0.02);
    EXPECT_EQ(clicksA, 1) << "a press and a release within one frame";
}

TEST_F(EventSystemTest, TouchesClickPerFingerAndACancelDoesNot) {
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Play", canvas->GetTransform(), Vector2(0, 0), Vector2(100, 100), clicks);
    input.BeginTouch(1, Vector2(10, 10));
    input.BeginTouch(2, Vector2(300, 300));
    engine.Tick(0.02);
    // Finger 2 is lifted over the button while finger 1 still holds it, so a press remembered
    // without its finger would click here.
    input.EndTouch(2, Vector2(20, 20));
    engine.Tick(0.02);
    EXPECT_EQ(clicks, 0) << "finger 2 was pressed elsewhere";
    // Without a position the touch ends where it was, at (10, 10) on the button.
    input.EndTouch(1);
    engine.Tick(0.02);
    EXPECT_EQ(clicks, 1);

    input.BeginTouch(3, Vector2(10, 10));
    input.EndTouch(3);
    engine.Tick(0.02);
    // A second frame shows that the tap is counted once and doesn't repeat.
    engine.Tick(0.02);
    EXPECT_EQ(clicks, 2) << "a tap within one frame";

    input.BeginTouch(4, Vector2(10, 10));
    engine.Tick(0.02);
    // The finger is still over the button, so only the cancel separates this from a click.
    input.CancelTouch(4);
    engine.Tick(0.02);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, CoveredOrNonInteractableButtonsDoNotClick) {
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button =
        MakeButton("Button", canvas->GetTransform(), Vector2(0, 0), Vector2(100, 100), clicks);
    // A child graphic belongs to the button; a later sibling covers it.
    MakeImage("Icon", button->GetTransform(), Vector2(10, 10), Vector2(20, 20));
    Image* cover = MakeImage("Cover", canvas->GetTransform(), Vector2(50, 50), Vector2(100, 100));
    // Resets the counter first, so the result is the clicks of this one gesture.
    auto click = [&](Vector2 at) {
        clicks = 0;
        input.Click(at);
        engine.Tick(0.02);
        return clicks;
    };
    // (15, 15) lies on the icon, 10 to 30, which has no button itself; the click goes up to its
    // parent.
    EXPECT_EQ(click(Vector2(15, 15)), 1) << "through the button's own icon";
    // (60, 60) lies on both the button, 0 to 100, and the cover, 50 to 150. The cover is on top
    // and has no button above it, so the click is lost.
    EXPECT_EQ(click(Vector2(60, 60)), 0) << "the cover takes the press";
    cover->SetRaycastTarget(false);
    EXPECT_EQ(click(Vector2(60, 60)), 1);

    button->SetInteractable(false);
    EXPECT_EQ(click(Vector2(15, 15)), 0);
    button->SetInteractable(true);
    auto* group = canvas->GetSceneObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_EQ(click(Vector2(15, 15)), 0) << "a canvas group above";
    group->SetInteractable(true);

    // Made non-interactable between the press and the release.
    clicks = 0;
    // Being interactable at the press isn't enough: the button is switched off before the release
    // and must not click.
    input.PressPointer(Vector2(15, 15));
    engine.Tick(0.02);
    button->SetInteractable(false);
    input.ReleasePointer();
    engine.Tick(0.02);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ClickListenersCanBeRemovedOneByOneOrAll) {
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button =
        MakeButton("Button", canvas->GetTransform(), Vector2(0, 0), Vector2(100, 100), clicks);
    std::vector<std::string> calls;
    // The button now has three listeners: the counter from MakeButton, first and second. The token
    // identifies first, and its removal leaves the other two.
    const EventToken first = button->OnClick().AddListener([&] { calls.push_back("first"); });
    button->OnClick().AddListener([&] { calls.push_back("second"); });
    EXPECT_TRUE(button->OnClick().RemoveListener(first));
    input.Click(Vector2(5, 5));
    engine.Tick(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(clicks, 1);

    // This also removes the counter from MakeButton, so clicks stays at 1.
    button->OnClick().RemoveAllListeners();
    input.Click(Vector2(5, 5));
    engine.Tick(0.02);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
