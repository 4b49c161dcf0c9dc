/*
 * Checks how anchors, pivot, anchored position and size delta become rectangles, and how those
 * follow parents, canvases and rotation. Each test builds a small hierarchy with the fixture's
 * helpers, changes it through setters and compares the result with numbers worked out by hand.
 * Layout is mostly read straight after the setters, with no frame in between; only the canvas
 * scale tests tick the engine first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

class RectTransformTest : public UiFixture {
protected:
    // A root rect transform of 200 x 100 centred on the world origin.
    RectTransform* MakeParent() {
        SceneObject* object = SceneObject::Create("Parent");
        RectTransform* rect = object->AddComponent<RectTransform>();
        // Anchors, pivot and position keep their defaults, which centre the rectangle; MakeRect
        // would put the pivot at the bottom-left corner instead.
        rect->SetSizeDelta(Vector2(200, 100));
        return rect;
    }
};

// One row of inputs and the values they must give. `rect` is relative to the pivot, so its x and y
// are minus pivot times size, while `local` places the pivot relative to the parent's.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;      // GetRect()
    Vector2 local;  // local position
    Vector2 offsetMin, offsetMax;
};

// Size is the anchor span plus the size delta. In the top strip the anchors span 200 by 0, so the
// size is 200 - 20 = 180 by 0 + 30 = 30. The pivot lies at (-100 + 10, 50 - 5) = (-90, 45), and
// the offsets are (10, -5 - 30) and (10 - 20, -5).
TEST_F(RectTransformTest, PlacementFollowsAnchorsPivotAndSizeDelta) {
    // The parent's rectangle is (-100, -50) to (100, 50).
    const PlacementCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {50, 30},
         Rect(-25, -15, 50, 30),
         {10, 20},
         {-15, 5},
         {35, 35}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {20, 10},
         Rect(0, 0, 20, 10),
         {-95, -45},
         {5, 5},
         {25, 15}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {20, 10},
         Rect(-20, -10, 20, 10),
         {95, 45},
         {-25, -15},
         {-5, -5}},
        {"full stretch",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         Rect(-90, -45, 180, 90),
         {0, 0},
         {10, 5},
         {-10, -5}},
        {"top strip",
         {0, 1},
         {1, 1},
         {0, 1},
         {10, -5},
         {-20, 30},
         Rect(0, -30, 180, 30),
         {-90, 45},
         {10, -35},
         {-10, -5}},
    };
    RectTransform* parent = MakeParent();
    for (const PlacementCase& c : cases) {
        RectTransform* rect = MakeRect(c.name, parent, Vector2(), Vector2());
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchoredPosition);
        ExpectRectNear(rect->GetRect(), c.rect, c.name);
        EXPECT_EQ(Vector2(rect->LocalPosition()), c.local) << c.name;
        EXPECT_EQ(rect->OffsetMin(), c.offsetMin) << c.name;
        EXPECT_EQ(rect->OffsetMax(), c.offsetMax) << c.name;
    }
}

TEST_F(RectTransformTest, OffsetAndEdgeSettersMoveTheRightCorners) {
    RectTransform* parent = MakeParent();
    RectTransform* rect = MakeRect("Child", parent, Vector2(), Vector2());
    rect->SetAnchorMin(Vector2(0, 0));
    rect->SetAnchorMax(Vector2(1, 1));
    // Set before the offsets, because a pivot change keeps the anchored position and would shift a
    // finished rectangle. The offsets then fix the corners: (-100 + 10, -50 + 20) and (100 - 30,
    // 50 - 40).
    rect->SetPivot(Vector2(0.25f, 0.75f));
    rect->SetOffsetMin(Vector2(10, 20));
    rect->SetOffsetMax(Vector2(-30, -40));
    ExpectRectNear(WorldRect(*rect), Rect::MinMaxRect(-90, -30, 70, 10), "offsets");

    // The anchors still span the parent's 200 units, so a width of 50 takes a size delta of 50 -
    // 200 = -150.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_NEAR(rect->GetRect().width, 50, 1e-4f) << "size along a stretched axis";

    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 40);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
    ExpectRectNear(WorldRect(*rect), Rect::MinMaxRect(50, 25, 90, 45), "edges");

    // The old pivot (0.25, 0.75) lies at (50 + 10, 25 + 15) = (60, 40), which is (-40, -10) from
    // the parent's top-right corner. As that distance is kept, the rectangle moves and its
    // bottom-left corner comes to (60, 40).
    rect->SetPivot(Vector2(0, 0));
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-40, -10))
        << "a pivot change keeps the anchored position";
}

TEST_F(RectTransformTest, NestedStretchFollowsEveryChangeOfAnAncestorsSizeAtOnce) {
    RectTransform* parent = MakeParent();
    // Pins all four edges `inset` units inside the parent, so the size follows the parent's:
    // insets of 10 and then 5 leave the grandchild 170 x 70 of 200 x 100.
    auto stretch = [](RectTransform* rect, float inset) {
        rect->SetAnchorMin(Vector2(0, 0));
        rect->SetAnchorMax(Vector2(1, 1));
        rect->SetOffsetMin(Vector2(inset, inset));
        rect->SetOffsetMax(Vector2(-inset, -inset));
    };
    RectTransform* child = MakeRect("Child", parent, Vector2(), Vector2());
    stretch(child, 10);
    RectTransform* grandchild = MakeRect("Grandchild", child, Vector2(), Vector2());
    stretch(grandchild, 5);
    RectTransform* corner = MakeRect("Corner", grandchild, Vector2(), Vector2(4, 4));
    corner->SetAnchorMin(Vector2(1, 1));
    corner->SetAnchorMax(Vector2(1, 1));
    corner->SetPivot(Vector2(1, 1));
    corner->SetAnchoredPosition(Vector2());
    ExpectRectNear(WorldRect(*grandchild), Rect::MinMaxRect(-85, -35, 85, 35), "before");

    parent->SetSizeDelta(Vector2(400, 300));
    parent->SetPivot(Vector2(0, 0));
    // Read before any rectangle is asked for after the change, since a rectangle query could
    // refresh the layout and hide a stale position.
    const Transform* plain = corner;
    EXPECT_EQ(plain->Position(), Vector3(385, 285, 0))
        << "the plain transform reads the new layout";
    ExpectRectNear(WorldRect(*grandchild), Rect::MinMaxRect(15, 15, 385, 285), "after");
}

TEST_F(RectTransformTest, PlainTransformMovesAndReparentingAreHonoured) {
    RectTransform* parent = MakeParent();
    RectTransform* rect = MakeRect("Child", parent, Vector2(), Vector2(20, 20));
    rect->SetAnchorMin(Vector2(1, 0));
    rect->SetAnchorMax(Vector2(1, 0));
    Transform* plain = rect;
    // The parent's bottom-right corner is at (100, -50), so this world position must turn back
    // into an anchored position of (50 - 100, 0 + 50) = (-50, 50).
    plain->SetPosition(Vector3(50, 0, 0));
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-50, 50))
        << "measured from the bottom-right anchor";
    parent->SetSizeDelta(Vector2(300, 100));
    EXPECT_EQ(plain->Position(), Vector3(100, 0, 0)) << "and kept against it when the parent grows";

    // Keeping the local placement keeps the anchored position against the new parent.
    RectTransform* other = MakeRect("Other", nullptr, Vector2(), Vector2(60, 60));
    plain->SetParent(other, false);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-50, 50));
    ExpectRectNear(WorldRect(*rect), Rect::MinMaxRect(10, 50, 30, 70), "under the new parent");
}

TEST_F(RectTransformTest, AnInstantiatedTemplateKeepsItsAnchoringUnderTheNewParent) {
    Canvas* canvas = MakeCanvas("Canvas");
    std::unique_ptr<SceneObject> tmpl = SceneObject::CreateDetached("Badge");
    RectTransform* rect = tmpl->AddComponent<RectTransform>();
    rect->SetAnchorMin(Vector2(1, 1));
    rect->SetAnchorMax(Vector2(1, 1));
    rect->SetPivot(Vector2(1, 1));
    rect->SetSizeDelta(Vector2(50, 50));
    rect->SetAnchoredPosition(Vector2(-10, -10));

    // On the 800 x 600 canvas the copy's top-right corner lands at (800 - 10, 600 - 10), with the
    // opposite corner 50 units further in.
    SceneObject* copy = Object::Instantiate(*tmpl, canvas->GetTransform());
    ExpectRectNear(WorldRect(*RectTransform::From(copy->GetTransform())),
                   Rect::MinMaxRect(740, 540, 790, 590));
}

struct ScaleCase {
    CanvasScaleMode mode;
    float constant;
    Vector2 reference;
    float match;
    int width, height;
    float expected;
    CanvasScreenMatchMode screenMatch = CanvasScreenMatchMode::MatchWidthOrHeight;
};

TEST_F(RectTransformTest, CanvasScaleFactorAndScreenCover) {
    // Match 0 takes the width ratio and match 1 the height ratio. Between them the ratios blend as
    // powers: 1600 / 800 = 2 and 600 / 600 = 1 at match 0.5 give 2^0.5 * 1^0.5 = 1.414, where an
    // average would give 1.5.
    const ScaleCase cases[] = {
        {CanvasScaleMode::ConstantPixelSize, 1.5f, {800, 600}, 0.0f, 1200, 900, 1.5f},
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, {800, 600}, 0.0f, 1600, 1200, 2.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, {800, 600}, 0.0f, 1600, 600, 2.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, {800, 600}, 1.0f, 1600, 600, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, {800, 600}, 0.5f, 1600, 600, 1.41421356f},
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, {1080, 1920}, 1.0f, 540, 960, 0.5f},
        // Expand: the smaller ratio, whatever the match.
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, {800, 600}, 0.5f, 1600, 600, 1.0f,
         CanvasScreenMatchMode::Expand},
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, {800, 600}, 0.0f, 400, 1200, 0.5f,
         CanvasScreenMatchMode::Expand},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* corner =
        MakeRect("TopRight", canvas->GetTransform(), Vector2(), Vector2(100, 50));
    corner->SetAnchorMin(Vector2(1, 1));
    corner->SetAnchorMax(Vector2(1, 1));
    corner->SetPivot(Vector2(1, 1));
    corner->SetAnchoredPosition(Vector2());
    for (const ScaleCase& c : cases) {
        // One canvas serves all rows, so each row sets every setting again; otherwise a value from
        // the row before would carry over.
        canvas->SetUiScaleMode(c.mode);
        canvas->SetScaleFactor(c.constant);
        canvas->SetReferenceResolution(c.reference);
        canvas->SetMatchWidthOrHeight(c.match);
        canvas->SetScreenMatchMode(c.screenMatch);
        engine.Settings().screenWidth = c.width;
        engine.Settings().screenHeight = c.height;
        engine.Tick(0.02);
        const float s = canvas->ScaleFactor();
        const auto w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        EXPECT_NEAR(s, c.expected, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
        ExpectRectNear(WorldRect(*canvas->GetRectTransform()), Rect(0, 0, w, h),
                       "the canvas covers the screen");
        // The child's 100 x 50 are canvas units, so they grow with the scale: at 1.5 it covers
        // (1050, 825) to (1200, 900).
        ExpectRectNear(WorldRect(*corner), Rect::MinMaxRect(w - 100 * s, h - 50 * s, w, h),
                       "top-right child");
        EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, corner->Position()),
                  Vector2(w, h));
    }
}

TEST_F(RectTransformTest, ABadReferenceResolutionIsReportedOnceAndLeavesTheCanvasUnscaled) {
    LogCapture log;
    Canvas* canvas = MakeCanvas("Hud");
    canvas->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution(Vector2(0, 600));
    engine.Tick(0.02);
    // A second frame with the same bad setting would raise the count to 2 if the error were logged
    // per frame.
    engine.Tick(0.02);
    EXPECT_EQ(canvas->ScaleFactor(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Canvas 'Hud': the reference resolution"), 1);
}

TEST_F(RectTransformTest, ScreenPointsMapIntoRotatedRectangles) {
    MakeCanvas("Canvas");
    RectTransform* rect = MakeRect("Rotated", nullptr, Vector2(), Vector2(100, 20));
    rect->SetPivot(Vector2(0.5f, 0.5f));
    rect->SetAnchoredPosition(Vector2(400, 300));
    // A quarter turn points local x up the screen and local y to the left. The point (400, 340) is
    // therefore (40, 0) locally, and (405, 345) is (45, -5), within the half size of 50 x 10. The
    // point (440, 300) is (0, -40), outside, though the unturned rectangle would hold it.
    rect->SetLocalEulerAngles(Vector3(0, 0, 90));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, Vector2(400, 340),
                                                                         nullptr, local));
    EXPECT_NEAR(local.x, 40, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, Vector2(405, 345)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, Vector2(440, 300)));
    EXPECT_EQ(rect->ContainsScreenPointAsLaidOut(Vector2(405, 345)), true);
    EXPECT_EQ(rect->ContainsScreenPointAsLaidOut(Vector2(440, 300)), false);
}

}  // namespace
}  // namespace engine
