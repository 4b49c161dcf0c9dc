/*
 * Places children in a horizontal layout group and compares their rectangles with hand-computed
 * ones, then checks padding sums at the integer limits and the clamping of an image's fill amount.
 * The fixture supplies the canvas, the rectangles and the engine. The layout is brought up to date
 * either by calling Rebuild directly or by ticking a frame, and both ways are used.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

class LayoutTest : public UiFixture {};

struct LayoutCase {
    const char* name;
    TextAnchor alignment;
    // The cases fill these by position, so the order counts: control width, control height, expand
    // width, expand height.
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    std::vector<Rect> expected;  // children's rectangles in the group's space (origin bottom-left)
};

TEST_F(LayoutTest, HorizontalLayoutGroupPlacesActiveChildrenInOrder) {
    // A 300 x 100 group, padding 10 on every side, spacing 5, three 50 x 50 children (the
    // second inactive child is skipped).
    const LayoutCase cases[] = {
        {"fixed sizes, upper left",
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {Rect(10, 40, 50, 50), Rect(65, 40, 50, 50), Rect(120, 40, 50, 50)}},
        {"fixed sizes, middle centre",
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         false,
         {Rect(70, 25, 50, 50), Rect(125, 25, 50, 50), Rect(180, 25, 50, 50)}},
        {"fixed sizes, lower right",
         TextAnchor::LowerRight,
         false,
         false,
         false,
         false,
         {Rect(130, 10, 50, 50), Rect(185, 10, 50, 50), Rect(240, 10, 50, 50)}},
        {"fixed sizes in expanded cells",
         TextAnchor::MiddleCenter,
         false,
         false,
         true,
         true,
         {Rect(30, 25, 50, 50), Rect(125, 25, 50, 50), Rect(220, 25, 50, 50)}},
        {"controlled and expanded",
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         true,
         {Rect(10, 10, 90, 80), Rect(105, 10, 90, 80), Rect(200, 10, 90, 80)}},
        {"controlled, not expanded",
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         false,
         {Rect(10, 90, 0, 0), Rect(15, 90, 0, 0), Rect(20, 90, 0, 0)}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* groupRect =
        MakeRect("Row", canvas->GetTransform(), Vector2(0, 0), Vector2(300, 100));
    auto* group = groupRect->GetSceneObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding(RectOffset{10, 10, 10, 10});
    group->SetSpacing(5);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 4; ++i) {
        RectTransform* child = MakeRect("Child", groupRect, Vector2(), Vector2(50, 50));
        // The expected rectangles are given by their corner, so with a centred pivot the group has
        // to allow for the pivot when it sets a position.
        child->SetPivot(Vector2(0.5f, 0.5f));
        // The second child stays in the hierarchy but is left out of the list, so children[i]
        // lines up with expected[i].
        if (i == 1) {
            child->GetSceneObject()->SetActive(false);
        } else {
            children.push_back(child);
        }
    }
    // Inside the padding there are 280 x 80 units. Three children and two gaps take 160, leaving
    // 120: the row starts at 10, 70 or 130 by alignment. Expanded cells are (280 - 10) / 3 = 90
    // wide, so a centred 50-wide child starts at 10 + 20 = 30. Controlled but not expanded, the
    // children shrink to zero size.
    for (const LayoutCase& c : cases) {
        group->SetChildControlWidth(c.controlWidth);
        group->SetChildControlHeight(c.controlHeight);
        group->SetChildForceExpandWidth(c.expandWidth);
        group->SetChildForceExpandHeight(c.expandHeight);
        group->SetChildAlignment(c.alignment);
        // Sizes the group controlled in the previous case are the children's own again.
        for (RectTransform* child : children) {
            child->SetSizeDelta(Vector2(50, 50));
        }
        group->Rebuild();
        for (std::size_t i = 0; i < children.size(); ++i) {
            ExpectRectNear(WorldRect(*children[i]), c.expected[i], c.name);
        }
    }

    // The layout follows the group's size at the next UI refresh.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    for (RectTransform* child : children) {
        child->SetSizeDelta(Vector2(50, 50));
    }
    // The alignment and expand flags are still those of the last case, upper left without
    // expansion. The top child's lower edge is therefore at 200 - 10 - 50 = 140.
    groupRect->SetSizeDelta(Vector2(300, 200));
    engine.Tick(0.02);
    ExpectRectNear(WorldRect(*children[0]), Rect(10, 140, 50, 50), "after the group grew");
    children[0]->GetSceneObject()->SetActive(false);
    engine.Tick(0.02);
    // The second active child takes over the place of the first, so no gap is left for the one
    // switched off.
    ExpectRectNear(WorldRect(*children[1]), Rect(10, 140, 50, 50), "after a child left");
}

TEST(RectOffset, SumsOfPaddingAtTheIntLimitsAreExact) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        RectOffset padding;
        std::int64_t horizontal, vertical;
    } cases[] = {
        {{kMax, kMax, 1, kMax}, 2 * std::int64_t{kMax}, std::int64_t{kMax} + 1},
        {{kMin, kMin, kMin, -1}, 2 * std::int64_t{kMin}, std::int64_t{kMin} - 1},
        {{kMax, kMin, 3, 4}, -1, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.padding.Horizontal(), c.horizontal);
        EXPECT_EQ(c.padding.Vertical(), c.vertical);
    }
}

TEST_F(LayoutTest, PaddingPastTheIntRangeInSumStillPlacesTheRow) {
    // Left and top padding 1, right and bottom padding so large that the row cannot fit: it
    // starts at the left padding whatever the alignment, and the children keep their sizes.
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* groupRect =
        MakeRect("Row", canvas->GetTransform(), Vector2(0, 0), Vector2(300, 100));
    auto* group = groupRect->GetSceneObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    // A centred alignment would show any offset computed from the negative free width; the row
    // must stay at the left padding instead.
    group->SetChildAlignment(TextAnchor::UpperCenter);
    group->SetSpacing(5);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(MakeRect("Child", groupRect, Vector2(), Vector2(50, 50)));
    }
    group->SetPadding(
        RectOffset{1, std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max()});
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Each step is 50 + 5 = 55, so the children start at 1, 56 and 111. The lower edge is 100
        // - 1 - 50 = 49.
        ExpectRectNear(WorldRect(*children[i]),
                       Rect(1.0f + 55.0f * static_cast<float>(i), 49, 50, 50), "child");
    }
}

TEST_F(LayoutTest, FillAmountIsClampedToZeroOne) {
    Image* image = MakeImage("Bar", nullptr, Vector2(), Vector2(10, 10));
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillOrigin(Image::Origin360::Top);
    // Pairs of the value set and the value read back. They are compared exactly, since clamping
    // either keeps a number or replaces it with a limit.
    const float cases[][2] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        image->SetFillAmount(c[0]);
        EXPECT_EQ(image->FillAmount(), c[1]) << c[0];
    }
    // The enumerator passed in reads back as a plain number, and changing the fill amount has not
    // altered it.
    EXPECT_EQ(image->FillOrigin(), 2);
}

}  // namespace
}  // namespace engine
