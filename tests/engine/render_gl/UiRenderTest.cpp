/*
 * Renders small scenes with the engine's UI and reads the picture back to check what landed where.
 * A test builds objects with the fixture's Make helpers, calls Frame(), then compares chosen
 * pixels with expected colours, or counts whitish pixels where text is concerned. A frame is a
 * picture of one moment, so a test that changes a component has to ask for a new frame before it
 * checks again. Rectangles and pixel reads both count from the bottom-left corner, so the numbers
 * in a check can be compared directly with the placement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The colour expected where nothing was drawn. Its channels all stay below 0.6, so BrightPixels
// does not count bare background.
const Color kBackground(0.19f, 0.3f, 0.47f);

// Adds a camera and an empty canvas to the GL fixture. Googletest builds a new fixture object for
// each test, so tests do not share a canvas.
class UiRenderTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so it has to be tested here
        // before anything is built.
        if (IsSkipped()) {
            return;
        }
        MakeCamera({0.0f, 0.0f, -5.0f});
        canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    }

    // A rectangle whose bottom-left corner is at `position` pixels, under `parent` (the canvas
    // when null).
    RectTransform* MakeRect(Vector2 position, Vector2 size, Transform* parent = nullptr) {
        // With anchors and pivot at zero, positions add up through the parents: a child at (10,
        // 10) under a parent at (100, 70) has its corner at pixel (110, 80).
        SceneObject* object = SceneObject::Create("Rect", parent ? parent : canvas->GetTransform());
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->SetPlacement({0.0f, 0.0f}, {0.0f, 0.0f}, position, size);
        rect->SetPivot({0.0f, 0.0f});
        return rect;
    }
    Image* MakeImage(Vector2 position, Vector2 size, Color color, Transform* parent = nullptr) {
        Image* image = MakeRect(position, size, parent)->GetSceneObject()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    // Text goes directly under the canvas, in white, which is what BrightPixels looks for.
    Text* MakeText(Vector2 position, Vector2 size, const std::string& label, int fontSize,
                   TextAnchor alignment = TextAnchor::UpperLeft) {
        Text* text = MakeRect(position, size)->GetSceneObject()->AddComponent<Text>();
        text->SetText(label);
        text->SetFontSize(fontSize);
        text->SetAlignment(alignment);
        text->SetColor(Color::White());
        return text;
    }

    // Whitish pixels of the region (every channel above 0.6).
    static int BrightPixels(const Texture2D& frame, int x0, int y0, int x1, int y1) {
        // The upper bounds are exclusive, so adjoining regions such as x 10..160 and 160..310
        // share no column and a pixel is not counted twice.
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Color c = frame.GetPixel(x, y);
                // Asking for all three channels keeps saturated colours out: the yellow image
                // (0.9, 0.9, 0.1) fails on blue.
                if (c.r > 0.6f && c.g > 0.6f && c.b > 0.6f) {
                    ++count;
                }
            }
        }
        return count;
    }

    // Set by SetUp, and still null when the test was skipped.
    Canvas* canvas = nullptr;
};

// Puts a mesh, a world-space sprite, a UI image and a text in one frame, to show that the separate
// kinds of drawing work side by side.
TEST_F(UiRenderTest, FixtureSceneOfCubeSpriteImageAndText) {
    const Color cubeColor(0.9f, 0.1f, 0.1f);
    MakeMesh(PrimitiveType::Cube, {-1.5f, 0.0f, 0.0f}, MakeMaterial(cubeColor));
    SceneObject* spriteObject = SceneObject::Create("Sprite");
    spriteObject->GetTransform()->SetPosition({1.5f, 0.0f, 0.0f});
    SpriteRenderer* sprite = spriteObject->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Builtin(SpriteShape::Circle));
    sprite->SetColor(Color(0.1f, 0.9f, 0.1f));
    MakeImage({10.0f, 10.0f}, {60.0f, 30.0f}, Color(0.9f, 0.9f, 0.1f));
    MakeText({100.0f, 180.0f}, {200.0f, 50.0f}, "Bonefall", 32);

    const auto frame = Frame();
    Camera* camera = Camera::Main();
    // Projecting the world positions gives the pixels to sample, so the check keeps working if the
    // camera or the frame size changes.
    const Vector3 cube = camera->WorldToScreenPoint({-1.5f, 0.0f, 0.0f});
    const Vector3 circle = camera->WorldToScreenPoint({1.5f, 0.0f, 0.0f});
    EXPECT_TRUE(ColorNear(*frame, static_cast<int>(cube.x), static_cast<int>(cube.y), cubeColor));
    EXPECT_TRUE(ColorNear(*frame, static_cast<int>(circle.x), static_cast<int>(circle.y),
                          Color(0.1f, 0.9f, 0.1f)));
    // The image covers x 10..70 and y 10..40. This samples its centre, and the next two checks
    // sample 5 pixels beyond its right and left edges.
    EXPECT_TRUE(ColorNear(*frame, 40, 25, Color(0.9f, 0.9f, 0.1f)));
    EXPECT_TRUE(ColorNear(*frame, 75, 25, kBackground));
    EXPECT_TRUE(ColorNear(*frame, 5, 25, kBackground));
    EXPECT_GT(BrightPixels(*frame, 100, 180, 300, 230), 300) << "the text's glyphs";
    // The middle of the view falls at world x 0, between the cube at -1.5 and the circle at 1.5.
    EXPECT_TRUE(ColorNear(*frame, kTestWidth / 2, kTestHeight / 2, kBackground));
    // The region stops at y 178, two pixels short of the text box's lower edge at 180.
    EXPECT_EQ(BrightPixels(*frame, 100, 120, 300, 178), 0) << "nothing under the text's box";
}

TEST_F(UiRenderTest, ImagesDrawTheirSpriteInHierarchyOrderOverThe3DScene) {
    MakeMesh(PrimitiveType::Cube, Vector3::Zero(), MakeMaterial(Color::Red()),
             Quaternion::Identity(), Vector3::One() * 3.0f);
    // The parent covers x 100..220, y 70..170 and the child x 110..150, y 80..120, so the child
    // lies wholly inside and has to be drawn later to be seen.
    Image* parent = MakeImage({100.0f, 70.0f}, {120.0f, 100.0f}, Color::Green());
    Image* child = MakeImage({10.0f, 10.0f}, {40.0f, 40.0f}, Color::Blue(), parent->GetTransform());
    child->SetSprite(Sprite::Builtin(SpriteShape::Circle));

    const auto frame = Frame();
    EXPECT_TRUE(ColorNear(*frame, 200, 150, Color::Green())) << "over the cube";
    EXPECT_TRUE(ColorNear(*frame, 130, 100, Color::Blue())) << "the child, on top";
    // One pixel inside the child's corner, about 27 pixels from the circle's centre at (130, 100)
    // while its radius is 20. The parent has to show through there.
    EXPECT_TRUE(ColorNear(*frame, 111, 81, Color::Green())) << "the circle's transparent corner";
    EXPECT_TRUE(ColorNear(*frame, kTestWidth / 2, 60, Color::Red())) << "the cube below the UI";
}

// Runs one image through a table of fill settings. Points are chosen on both sides of the expected
// edge, so a wrong origin, direction or amount changes at least one sampled colour.
TEST_F(UiRenderTest, FilledImagesShowOnlyTheirAmount) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<Vector2> filled;  // points in 0..1 across the image
        std::vector<Vector2> empty;
    };
    // Radial fills turn about the image's centre. A quarter clockwise from the top covers the
    // upper right quadrant, and three quarters counter-clockwise from the bottom leave just the
    // lower left one empty. For straight fills, 0.25 from the right starts at x 0.75, so 0.7 is
    // still background.
    const std::vector<Case> cases = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         Image::OriginHorizontal::Left,
         true,
         0.5f,
         {{0.1f, 0.5f}, {0.45f, 0.9f}},
         {{0.55f, 0.5f}, {0.9f, 0.1f}}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         Image::OriginHorizontal::Right,
         true,
         0.25f,
         {{0.9f, 0.5f}},
         {{0.7f, 0.5f}, {0.1f, 0.5f}}},
        {"vertical from the top",
         FillMethod::Vertical,
         Image::OriginVertical::Top,
         true,
         0.25f,
         {{0.5f, 0.9f}},
         {{0.5f, 0.7f}, {0.5f, 0.1f}}},
        {"radial, a quarter clockwise from the top",
         FillMethod::Radial360,
         Image::Origin360::Top,
         true,
         0.25f,
         {{0.7f, 0.9f}, {0.9f, 0.7f}},
         {{0.3f, 0.9f}, {0.9f, 0.3f}, {0.3f, 0.3f}}},
        {"radial, three quarters counter-clockwise from the bottom",
         FillMethod::Radial360,
         Image::Origin360::Bottom,
         false,
         0.75f,
         {{0.7f, 0.1f}, {0.9f, 0.7f}, {0.3f, 0.9f}},
         {{0.1f, 0.3f}}},
        {"radial, empty",
         FillMethod::Radial360,
         Image::Origin360::Right,
         true,
         0.0f,
         {},
         {{0.5f, 0.9f}, {0.9f, 0.5f}}},
        {"radial, full",
         FillMethod::Radial360,
         Image::Origin360::Left,
         false,
         1.0f,
         {{0.05f, 0.05f}, {0.95f, 0.95f}},
         {}},
    };
    const Vector2 origin(60.0f, 40.0f);
    const Vector2 size(160.0f, 160.0f);
    // The same image is reused, so each case must set all four fill properties or it would inherit
    // them from the case before.
    Image* image = MakeImage(origin, size, Color::White());
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const auto frame = Frame();
        // Maps a 0..1 point to a pixel of the image: (0.1, 0.5) becomes (60 + 16, 40 + 80), that
        // is (76, 120).
        const auto pixel = [&](Vector2 at) {
            return std::pair{static_cast<int>(origin.x + at.x * size.x),
                             static_cast<int>(origin.y + at.y * size.y)};
        };
        for (const Vector2 at : c.filled) {
            const auto [x, y] = pixel(at);
            EXPECT_TRUE(ColorNear(*frame, x, y, Color::White())) << c.what << " at " << at;
        }
        for (const Vector2 at : c.empty) {
            const auto [x, y] = pixel(at);
            EXPECT_TRUE(ColorNear(*frame, x, y, kBackground)) << c.what << " at " << at;
        }
    }
}

// The image's own alpha 0.5 times the group's 0.5 gives 0.25, so a quarter of white is blended
// over the background: red becomes 0.19 + 0.25 * 0.81, about 0.39. The image covers 60..110 both
// ways, so (80, 80) is inside it.
TEST_F(UiRenderTest, CanvasGroupAlphaMultipliesTheGraphicsBelow) {
    SceneObject* panel = MakeRect({50.0f, 50.0f}, {100.0f, 100.0f})->GetSceneObject();
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    MakeImage({10.0f, 10.0f}, {50.0f, 50.0f}, Color(1.0f, 1.0f, 1.0f, 0.5f), panel->GetTransform());
    EXPECT_TRUE(ColorNear(*Frame(), 80, 80, Color::Lerp(kBackground, Color::White(), 0.25f)));

    group->SetAlpha(0.0f);
    EXPECT_TRUE(ColorNear(*Frame(), 80, 80, kBackground));
}

// Checks alignment by counting bright pixels in parts of the box, which spans x 10..310 and y
// 100..200 and is split at x 160. The lower bounds on the counts are loose, since the exact number
// depends on the font.
TEST_F(UiRenderTest, TextFollowsItsAlignmentAndWraps) {
    const auto left =
        MakeText({10.0f, 100.0f}, {300.0f, 100.0f}, "IIII", 40, TextAnchor::UpperLeft);
    auto frame = Frame();
    const int leftHalf = BrightPixels(*frame, 10, 100, 160, 200);
    EXPECT_GT(leftHalf, 50);
    EXPECT_EQ(BrightPixels(*frame, 160, 100, 310, 200), 0);
    EXPECT_EQ(BrightPixels(*frame, 10, 100, 310, 140), 0) << "upper: the bottom stays empty";

    left->SetAlignment(TextAnchor::LowerRight);
    frame = Frame();
    EXPECT_EQ(BrightPixels(*frame, 10, 100, 160, 200), 0);
    // An exact match with the earlier count shows that no glyph was lost or cut off when the text
    // moved.
    EXPECT_EQ(BrightPixels(*frame, 160, 100, 310, 200), leftHalf) << "the same glyphs, moved";
    EXPECT_EQ(BrightPixels(*frame, 10, 160, 310, 200), 0) << "lower: the top stays empty";

    // Too wide for one line: the second word goes below the first.
    left->SetAlignment(TextAnchor::UpperLeft);
    left->SetText("IIII IIII");
    // The pivot is the bottom-left corner, so the box shrinks from the right and now ends at x 90.
    left->GetSceneObject()->GetComponent<RectTransform>()->SetSizeDelta({80.0f, 100.0f});
    frame = Frame();
    EXPECT_GT(BrightPixels(*frame, 10, 100, 90, 150), 30) << "the second line";
    EXPECT_EQ(BrightPixels(*frame, 90, 100, 310, 200), 0) << "nothing beyond the box";

    left->SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    // The background is too dark to count and the text is now black, so the whole frame must hold
    // no bright pixel.
    EXPECT_EQ(BrightPixels(*Frame(), 0, 0, kTestWidth, kTestHeight), 0) << "black text";
}

}  // namespace
}  // namespace engine
