/*
 * Draws small scenes with the OpenGL renderer and compares single pixels of the result with
 * colours worked out by hand. A test places a camera, meshes and sprites through the fixture,
 * calls Frame() to render and get the picture, and checks it with ColorNear. Where a pixel depends
 * on the projection, the position comes from the camera's WorldToScreenPoint, whose coordinates
 * are used directly as image coordinates. Scene changes show only in a picture taken afterwards,
 * so tests call Frame() again after each change.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/IPoseProvider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// The colour expected wherever the camera's rectangle is cleared and nothing is drawn. It has to
// match the clear colour of the fixture's camera, since the tests here do not set one.
const Color kBackground(0.19f, 0.3f, 0.47f);
constexpr int kCenterX = kTestWidth / 2;
constexpr int kCenterY = kTestHeight / 2;

// The lit factor of a face with this outward normal, as the renderer's header gives it.
float Lit(Vector3 normal) {
    // Rotating forward gives the direction the light travels; the dot product needs the opposite,
    // from the surface to the light.
    const Vector3 toLight = -(Quaternion::Euler(50.0f, -30.0f, 0.0f) * Vector3::Forward());
    const float lambert = Vector3::Dot(normal, toLight);
    // The 0.4 is left even on faces turned away, because a negative dot product is held at 0. A
    // face square to the light gets 0.4 + 0.6 = 1.
    return 0.4f + 0.6f * (lambert > 0.0f ? lambert : 0.0f);
}

class GlRendererTest : public GlTest {
protected:
    // Without a sprite the built-in square is used. The sprite is passed on as a raw pointer, so a
    // caller with a local sprite keeps it alive while frames are drawn.
    SpriteRenderer* MakeSprite(Vector3 position, Color tint, Sprite* sprite = nullptr) {
        SceneObject* object = SceneObject::Create("Sprite");
        object->GetTransform()->SetPosition(position);
        SpriteRenderer* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite ? sprite : Sprite::Builtin(SpriteShape::Square));
        renderer->SetColor(tint);
        return renderer;
    }
};

TEST_F(GlRendererTest, UnlitCubeShowsItsColourInsideTheCameraRectangleOnly) {
    Camera* camera = MakeCamera({0.0f, 0.0f, -5.0f});
    MakeMesh(PrimitiveType::Cube, Vector3::Zero(), MakeMaterial(Color(1.0f, 0.25f, 0.0f)));

    auto frame = Frame();
    ASSERT_EQ(frame->Width(), kTestWidth);
    ASSERT_EQ(frame->Height(), kTestHeight);
    EXPECT_TRUE(ColorNear(*frame, kCenterX, kCenterY, Color(1.0f, 0.25f, 0.0f)));
    EXPECT_TRUE(ColorNear(*frame, 5, 5, kBackground));
    // The cube's right edge, at x = 0.5, through the camera's own mapping.
    const Vector3 edge = camera->WorldToScreenPoint({0.5f, 0.0f, -0.5f});
    // Two pixels on either side of the edge leave room for rounding and still pin the cube's size.
    // The edge is taken at z = -0.5, on the front face, which looks largest from this camera.
    EXPECT_TRUE(
        ColorNear(*frame, static_cast<int>(edge.x) - 2, kCenterY, Color(1.0f, 0.25f, 0.0f)));
    EXPECT_TRUE(ColorNear(*frame, static_cast<int>(edge.x) + 2, kCenterY, kBackground));

    // The right half of the window. Its centre is at 0.5 + 0.5 / 2 = 0.75 of the width, where the
    // cube is looked for below, and the left half belongs to no camera.
    camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    frame = Frame();
    EXPECT_TRUE(ColorNear(*frame, 10, kCenterY, Color::Black())) << "outside the rectangle";
    EXPECT_TRUE(ColorNear(*frame, kTestWidth * 3 / 4, kCenterY, Color(1.0f, 0.25f, 0.0f)))
        << "the cube sits at the centre of the camera's half";
    EXPECT_TRUE(ColorNear(*frame, kTestWidth - 5, 5, kBackground));
}

TEST_F(GlRendererTest, LitFacesFollowTheLightAndEmissionAdds) {
    // Looking down the diagonal from the front, right and top, three faces show.
    const Vector3 eye(3.0f, 3.0f, -3.0f);
    // Looking along -eye from eye aims the camera at the origin, where the cube is.
    MakeCamera(eye, Quaternion::LookRotation(-eye));
    Material* material = MakeMaterial(Color::White(), false);
    MakeMesh(PrimitiveType::Cube, Vector3::Zero(), material);
    Camera* camera = Camera::Main();

    // The cube is one unit wide, so half the normal is the middle of that face, well away from its
    // edges.
    const auto faceColor = [&](Vector3 normal, const Texture2D& frame) {
        const Vector3 p = camera->WorldToScreenPoint(normal * 0.5f);
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    auto frame = Frame();
    for (const Vector3 normal : {Vector3::Back(), Vector3::Right(), Vector3::Up()}) {
        const Vector3 p = camera->WorldToScreenPoint(normal * 0.5f);
        // The material is white, so the face's colour is the light factor itself in all three
        // channels.
        const float expected = Lit(normal);
        EXPECT_TRUE(ColorNear(*frame, static_cast<int>(p.x), static_cast<int>(p.y),
                              Color(expected, expected, expected)))
            << "face " << normal;
    }
    EXPECT_GT(faceColor(Vector3::Up(), *frame).r, faceColor(Vector3::Right(), *frame).r);

    // The material is changed in place and not assigned to the mesh again, so the renderer has to
    // read its values afresh for the next frame.
    material->SetEmissionColor(Color(0.0f, 0.0f, 0.3f));
    material->SetColor(Color(0.5f, 0.5f, 0.5f));
    frame = Frame();
    // The light scales the base colour only; emission is added afterwards, unscaled. Blue reaches
    // at most 0.5 + 0.3 = 0.8, so no clamping hides an error.
    const float lit = 0.5f * Lit(Vector3::Back());
    const Vector3 p = camera->WorldToScreenPoint(Vector3::Back() * 0.5f);
    EXPECT_TRUE(ColorNear(*frame, static_cast<int>(p.x), static_cast<int>(p.y),
                          Color(lit, lit, lit + 0.3f)))
        << "a shared material's change shows in the next frame";
}

TEST_F(GlRendererTest, BackFacesAreCulledByTheMeshWindingRule) {
    MakeCamera({0.0f, 0.0f, -5.0f});
    const Color red(1.0f, 0.0f, 0.0f);
    // The quad faces -z, toward the camera.
    MeshRenderer* quad = MakeMesh(PrimitiveType::Quad, Vector3::Zero(), MakeMaterial(red));
    EXPECT_TRUE(ColorNear(*Frame(), kCenterX, kCenterY, red)) << "front face";

    quad->GetTransform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    EXPECT_TRUE(ColorNear(*Frame(), kCenterX, kCenterY, kBackground)) << "back face";

    quad->GetTransform()->SetRotation(Quaternion::Identity());
    // A negative scale on one axis reverses the winding seen on screen. The renderer must allow
    // for that, or this quad would be culled as a back face.
    quad->GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(ColorNear(*Frame(), kCenterX, kCenterY, red))
        << "a mirrored quad still faces the camera";
}

TEST_F(GlRendererTest, NearerSurfacesHideFartherOnesWhateverTheOrder) {
    MakeCamera({0.0f, 0.0f, -5.0f});
    const Color near(0.0f, 0.0f, 1.0f);
    // The near cube is made first, so painting in creation order without a depth test would cover
    // it with the red sphere.
    MakeMesh(PrimitiveType::Cube, {0.0f, 0.0f, -1.0f}, MakeMaterial(near));
    MakeMesh(PrimitiveType::Sphere, {0.0f, 0.0f, 2.0f}, MakeMaterial(Color::Red()),
             Quaternion::Identity(), Vector3::One() * 4.0f);
    auto frame = Frame();
    EXPECT_TRUE(ColorNear(*frame, kCenterX, kCenterY, near));
    // 40 pixels above the centre is past the cube's edge but still within the sphere, which proves
    // that the sphere was drawn at all.
    EXPECT_TRUE(ColorNear(*frame, kCenterX, kCenterY + 40, Color::Red()))
        << "the far sphere shows around the near cube";
}

TEST_F(GlRendererTest, EveryMaterialSlotIsDrawnAndTransparentSlotsBlend) {
    MakeCamera({0.0f, 0.0f, -5.0f});
    MeshRenderer* cube = MakeMesh(PrimitiveType::Cube, Vector3::Zero(), MakeMaterial(Color::Red()));
    // Both slots draw the same cube, so the second pass meets the depth the first one left and
    // must not be rejected for being equal. Half green over red gives 0.5 * (0, 1, 0) + 0.5 * (1,
    // 0, 0) = (0.5, 0.5, 0).
    cube->SetSharedMaterials(
        {MakeMaterial(Color::Red()), MakeMaterial(Color(0.0f, 1.0f, 0.0f, 0.5f), true, true)});
    EXPECT_TRUE(ColorNear(*Frame(), kCenterX, kCenterY, Color(0.5f, 0.5f, 0.0f)));

    // The empty slot comes first, so skipping it must not end the loop over the slots that follow.
    cube->SetSharedMaterials({nullptr, MakeMaterial(Color::Blue())});
    EXPECT_TRUE(ColorNear(*Frame(), kCenterX, kCenterY, Color::Blue())) << "an empty slot skips";
}

TEST_F(GlRendererTest, UsesTheCameraMatricesExactlyAsSet) {
    Camera* camera = MakeCamera(Vector3::Zero());
    const Color green(0.0f, 1.0f, 0.0f);
    MakeMesh(PrimitiveType::Cube, {5.0f, 0.0f, 0.0f}, MakeMaterial(green));
    // A view from (0, 0, -5) and an orthographic projection 20 units across: the cube at x = 5
    // sits three quarters of the way across. The camera's own transform and fields say otherwise.
    const float halfHeight = 10.0f * kTestHeight / kTestWidth;
    // The view is 20 units wide, from -10 to 10, so x = 5 falls at (5 + 10) / 20 = 0.75 of the
    // width. The half height follows the window's shape, which keeps a unit equally long both
    // ways.
    camera->SetProjectionMatrix(
        Matrix4x4::Ortho(-10.0f, 10.0f, -halfHeight, halfHeight, 0.1f, 100.0f));
    // The matrix on the right applies first: the cube's z goes from 0 to 5, and the scale then
    // turns it to -5. View space looks down -z, so the cube lies 5 units ahead, between the planes
    // at 0.1 and 100.
    camera->SetWorldToCameraMatrix(Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
                                   Matrix4x4::Translate({0.0f, 0.0f, 5.0f}));
    auto frame = Frame();
    EXPECT_TRUE(ColorNear(*frame, kTestWidth * 3 / 4, kCenterY, green));
    EXPECT_TRUE(ColorNear(*frame, kTestWidth * 3 / 4 + 12, kCenterY, kBackground))
        << "one unit is 16 pixels: the cube spans 8 on each side";

    // Culling goes by the culling matrix: one that looks elsewhere drops the cube.
    camera->SetCullingMatrix(camera->ProjectionMatrix() * camera->WorldToCameraMatrix() *
                             Matrix4x4::Translate({100.0f, 0.0f, 0.0f}));
    // Only the culling matrix moved. It sees the cube at x = 105, far outside the 10 units on
    // either side, while the view and projection that draw it are unchanged. The background here
    // therefore comes from culling alone.
    EXPECT_TRUE(ColorNear(*Frame(), kTestWidth * 3 / 4, kCenterY, kBackground));
}

TEST_F(GlRendererTest, AGroundWiderThanTheViewIsNotCulled) {
    const Vector3 eye(0.0f, 5.0f, -5.0f);
    // The camera is as high as it is far back, so it looks down at 45 degrees and the ground fills
    // the picture.
    MakeCamera(eye, Quaternion::LookRotation(-eye));
    const Color ground(0.3f, 0.6f, 0.3f);
    // Every corner of its bounds is outside the view, on different sides.
    MakeMesh(PrimitiveType::Plane, Vector3::Zero(), MakeMaterial(ground), Quaternion::Identity(),
             Vector3::One() * 50.0f);
    const auto frame = Frame();
    // Culling may drop an object only when all its corners lie beyond the same side of the view.
    // Dropping it because no corner is inside would lose this ground.
    EXPECT_TRUE(ColorNear(*frame, kCenterX, kCenterY, ground));
    EXPECT_TRUE(ColorNear(*frame, 2, 2, ground));
}

TEST_F(GlRendererTest, PoseProviderAddsALocalTransform) {
    // Lifts one chosen renderer by a local unit and counts the questions. Returning false leaves
    // the pose unset, and that renderer is drawn where its transform puts it.
    struct Lift final : IPoseProvider {
        const MeshRenderer* target = nullptr;
        int asked = 0;
        bool LocalPose(const MeshRenderer& renderer, Matrix4x4& pose) override {
            // Counted before the target is compared, so refusals count too.
            ++asked;
            if (&renderer != target) {
                return false;
            }
            pose = Matrix4x4::Translate({0.0f, 1.0f, 0.0f});
            return true;
        }
    } provider;
    Camera* camera = MakeCamera({0.0f, 0.0f, -5.0f});
    MeshRenderer* cube = MakeMesh(PrimitiveType::Cube, Vector3::Zero(), MakeMaterial(Color::Red()));
    // Scaled by 0.5: the pose is local, so a lift of one local unit is half a world unit.
    cube->GetTransform()->SetLocalScale(Vector3::One() * 0.5f);
    MakeMesh(PrimitiveType::Cube, {-2.0f, 0.0f, 0.0f}, MakeMaterial(Color::Blue()));
    provider.target = cube;
    app.Renderer().SetPoseProvider(&provider);
    auto frame = Frame();
    // The provider is a local of this test, so the renderer must let go of it before it is
    // destroyed.
    app.Renderer().SetPoseProvider(nullptr);

    // One frame with two meshes in view: the red cube, which gets a pose, and the blue one, which
    // is refused.
    EXPECT_EQ(provider.asked, 2) << "once per drawn renderer";
    const Vector3 lifted = camera->WorldToScreenPoint({0.0f, 0.5f, 0.0f});
    EXPECT_TRUE(
        ColorNear(*frame, static_cast<int>(lifted.x), static_cast<int>(lifted.y), Color::Red()));
    // The cube is 0.5 wide and lifted to y = 0.5, so it spans 0.25 to 0.75 and has left the middle
    // of the picture.
    EXPECT_TRUE(ColorNear(*frame, kCenterX, kCenterY - 8, kBackground));
    const Vector3 other = camera->WorldToScreenPoint({-2.0f, 0.0f, 0.0f});
    EXPECT_TRUE(
        ColorNear(*frame, static_cast<int>(other.x), static_cast<int>(other.y), Color::Blue()));
}

TEST_F(GlRendererTest, SpritesAreTintedAndBlendedOverTheScene) {
    MakeCamera({0.0f, 0.0f, -5.0f});
    SpriteRenderer* sprite = MakeSprite(Vector3::Zero(), Color(1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(ColorNear(*Frame(), kCenterX, kCenterY, Color(1.0f, 1.0f, 0.0f)));

    sprite->SetColor(Color(1.0f, 1.0f, 1.0f, 0.5f));
    // An equal mix of background and white: (0.19 + 1) / 2 = 0.595 for red, 0.65 for green and
    // 0.735 for blue.
    const Color half = Color::Lerp(kBackground, Color::White(), 0.5f);
    EXPECT_TRUE(ColorNear(*Frame(), kCenterX, kCenterY, half));

    // A cube in front of the sprite hides it: sprites are depth-tested.
    MakeMesh(PrimitiveType::Cube, {0.0f, 0.0f, -2.0f}, MakeMaterial(Color::Blue()),
             Quaternion::Identity(), Vector3::One() * 0.25f);
    auto frame = Frame();
    EXPECT_TRUE(ColorNear(*frame, kCenterX, kCenterY, Color::Blue()));
    // 15 pixels to the side is past the small cube but still on the sprite, so the sprite is
    // hidden only where the cube covers it.
    EXPECT_TRUE(ColorNear(*frame, kCenterX + 15, kCenterY, half));
}

TEST_F(GlRendererTest, BillboardsFaceTheCameraOthersFollowTheirTransform) {
    MakeCamera({0.0f, 0.0f, -5.0f});
    SpriteRenderer* sprite = MakeSprite(Vector3::Zero(), Color::Red());
    // Turned edge-on to the camera.
    sprite->GetTransform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // An edge-on square covers no area. The pixel is taken 10 to the side so that a thin line at
    // the centre could not matter.
    EXPECT_TRUE(ColorNear(*Frame(), kCenterX + 10, kCenterY, kBackground));
    // The transform keeps its 90 degree turn; a billboard ignores it and turns to the camera.
    sprite->SetBillboard(true);
    EXPECT_TRUE(ColorNear(*Frame(), kCenterX + 10, kCenterY, Color::Red()));
    // Turned away: sprites show from both sides.
    sprite->SetBillboard(false);
    sprite->GetTransform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    EXPECT_TRUE(ColorNear(*Frame(), kCenterX + 10, kCenterY, Color::Red()));
}

TEST_F(GlRendererTest, FlipMirrorsAboutThePivot) {
    MakeCamera({0.0f, 0.0f, -5.0f});
    // Two texels, red then blue, one unit wide, the pivot on the left edge.
    auto texture = std::make_shared<Texture2D>(
        "RedBlue", 2, 1, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
    // The pivot (0, 0.5) is the middle of the left edge, and 2 texels at 2 per unit make one unit,
    // so the sprite spans x from 0 to 1.
    Sprite sprite("RedBlue", texture, Rect(0.0f, 0.0f, 2.0f, 1.0f), {0.0f, 0.5f}, 2.0f);
    SpriteRenderer* renderer = MakeSprite(Vector3::Zero(), Color::White(), &sprite);
    // One texel is only half a unit tall; the scale makes it 2 units, so the centre row runs well
    // inside the sprite.
    renderer->GetTransform()->SetLocalScale({1.0f, 4.0f, 1.0f});
    Camera* camera = Camera::Main();
    // Turns a world x into a pixel column, so the checks below can speak in the sprite's own
    // units.
    const auto at = [&](float x) {
        return static_cast<int>(camera->WorldToScreenPoint({x, 0.0f, 0.0f}).x);
    };

    // Red covers x from 0 to 0.5 and blue from 0.5 to 1. Sampling at 0.25 and 0.75 hits the
    // texels' centres, away from the border where filtering could mix them.
    auto frame = Frame();
    EXPECT_TRUE(ColorNear(*frame, at(0.25f), kCenterY, Color::Red(), 0.02f));
    EXPECT_TRUE(ColorNear(*frame, at(0.75f), kCenterY, Color::Blue(), 0.02f));
    EXPECT_TRUE(ColorNear(*frame, at(-0.25f), kCenterY, kBackground));

    // Flipping about the pivot moves the sprite to x from -1 to 0, with red still next to the
    // pivot. Flipping about its middle would leave it between 0 and 1 with the colours swapped,
    // and the last check rules that out.
    renderer->SetFlipX(true);
    frame = Frame();
    EXPECT_TRUE(ColorNear(*frame, at(-0.25f), kCenterY, Color::Red(), 0.02f));
    EXPECT_TRUE(ColorNear(*frame, at(-0.75f), kCenterY, Color::Blue(), 0.02f));
    EXPECT_TRUE(ColorNear(*frame, at(0.25f), kCenterY, kBackground));
}

TEST_F(GlRendererTest, TransparentThingsGoBySortingOrderThenFarthestFirst) {
    MakeCamera({0.0f, 0.0f, -5.0f});
    // Enabled nearest first, so enable order alone would get it wrong.
    SpriteRenderer* nearGreen = MakeSprite({0.0f, 0.0f, -1.0f}, Color(0.0f, 1.0f, 0.0f, 0.5f));
    MeshRenderer* farRed = MakeMesh(PrimitiveType::Quad, {0.0f, 0.0f, 1.0f},
                                    MakeMaterial(Color(1.0f, 0.0f, 0.0f, 0.5f), true, true),
                                    Quaternion::Identity(), Vector3::One() * 3.0f);
    (void)farRed;
    // Blending depends on order, so the result shows which came first. Red then green gives
    // (0.2975, 0.575, 0.1175); green then red would give (0.5475, 0.325, 0.1175).
    const Color redOverBackground = Color::Lerp(kBackground, Color::Red(), 0.5f);
    EXPECT_TRUE(ColorNear(*Frame(), kCenterX, kCenterY,
                          Color::Lerp(redOverBackground, Color(0.0f, 1.0f, 0.0f), 0.5f)))
        << "far red first, then near green over it";

    // The nearer sprite is now drawn first, yet the red quad behind it must still blend over it.
    // That works only if transparent things leave no depth behind that hides later ones.
    nearGreen->SetSortingOrder(-1);
    const Color greenOverBackground = Color::Lerp(kBackground, Color(0.0f, 1.0f, 0.0f), 0.5f);
    EXPECT_TRUE(ColorNear(*Frame(), kCenterX, kCenterY,
                          Color::Lerp(greenOverBackground, Color::Red(), 0.5f)))
        << "a lower sorting order goes first whatever the distance";
}

TEST_F(GlRendererTest, ScreenshotIsAPngOfTheFrame) {
    MakeCamera({0.0f, 0.0f, -5.0f});
    MakeMesh(PrimitiveType::Cube, Vector3::Zero(), MakeMaterial(Color(0.0f, 0.5f, 1.0f)));
    const auto frame = Frame();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("gl_screenshot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + std::to_string(SDL_GetTicks64()) + ".png");
    // Without a file there is nothing to load, so a failure here ends the test.
    ASSERT_TRUE(app.Renderer().Screenshot(path.string()));
    const auto image = Texture2D::LoadFromFile(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(image->Width(), kTestWidth);
    ASSERT_EQ(image->Height(), kTestHeight);
    // One pixel on the cube and two near opposite corners, the last at the highest valid column
    // and row. PNG is lossless, so the colours are compared exactly and not with ColorNear.
    for (const auto& [x, y] : {std::pair{kCenterX, kCenterY}, std::pair{3, 3},
                               std::pair{kTestWidth - 1, kTestHeight - 1}}) {
        EXPECT_EQ(image->GetPixel(x, y), frame->GetPixel(x, y)) << x << ", " << y;
        EXPECT_EQ(image->GetPixel(x, y).a, 1.0f);
    }

    // Captures from here on, so the count covers only the failing screenshot below.
    LogCapture log;
    EXPECT_FALSE(app.Renderer().Screenshot("/nonexistent-dir/shot.png"));
    EXPECT_EQ(log.Count(LogLevel::Error, "/nonexistent-dir/shot.png"), 1);
}

TEST_F(GlRendererTest, AScreenshotThatFailsAsItIsWrittenIsReportedWithThePathAndTheReason) {
    MakeCamera({0.0f, 0.0f, -5.0f});
    Frame();
    LogCapture log;
    // /dev/full can be opened but refuses the bytes, so this reaches the failure during writing,
    // where a missing folder fails earlier.
    EXPECT_FALSE(app.Renderer().Screenshot("/dev/full"));
    EXPECT_EQ(log.Count(LogLevel::Error, "'/dev/full' not written"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "No space left on device"), 1);
}

TEST_F(GlRendererTest, FrameFollowsTheWindowSize) {
    MakeCamera({0.0f, 0.0f, -5.0f});
    MakeMesh(PrimitiveType::Cube, Vector3::Zero(), MakeMaterial(Color::Red()));
    // No Step is called by hand: the next Frame() has to pick up the new size for Screen and for
    // the picture alike.
    SDL_SetWindowSize(app.Window(), 200, 100);
    const auto frame = Frame();
    EXPECT_EQ(Screen::Width(), 200);
    EXPECT_EQ(Screen::Height(), 100);
    ASSERT_EQ(frame->Width(), 200);
    ASSERT_EQ(frame->Height(), 100);
    // (100, 50) is the middle of the new size. The cube appears there only if the viewport was
    // resized as well as the image.
    EXPECT_TRUE(ColorNear(*frame, 100, 50, Color::Red()));
}

TEST_F(GlRendererTest, WithoutACameraTheFrameIsBlack) {
    // The mesh shows that the scene is not empty. With no camera to clear to its background
    // colour, the expected result is plain black and not kBackground.
    MakeMesh(PrimitiveType::Cube, Vector3::Zero(), MakeMaterial(Color::Red()));
    const auto frame = Frame();
    EXPECT_TRUE(ColorNear(*frame, kCenterX, kCenterY, Color::Black()));
}

}  // namespace
}  // namespace engine
