/*
 * Checks that a camera's mappings between world, viewport and screen space agree with one another
 * and with its matrices. The fixture poses one camera at a tilted rotation on an 800 by 600
 * screen, and the tests build world points from that pose, so the expected values come from plain
 * vector arithmetic. In these mappings z carries the distance along the view axis, not a
 * depth-buffer value. Tests change the camera as they go, so later expectations in a test depend
 * on what earlier lines left set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

EngineSettings ScreenOf(int width, int height) {
    EngineSettings settings;
    settings.screenWidth = width;
    settings.screenHeight = height;
    return settings;
}

// Googletest builds a new fixture for each test, so camera settings and screen size do not carry
// over from one test to the next.
class CameraTest : public ::testing::Test {
protected:
    // Members are initialized before this body runs, so the engine already exists when the scene
    // object is created.
    CameraTest() {
        SceneObject* object = SceneObject::Create("Camera");
        object->GetTransform()->SetPositionAndRotation(kPosition, kRotation);
        camera = object->AddComponent<Camera>();
    }

    // The rotated axes keep unit length, so multiplying one by a distance moves a point exactly
    // that far from the camera.
    Vector3 Forward() const { return kRotation * Vector3::Forward(); }
    Vector3 Up() const { return kRotation * Vector3::Up(); }
    Vector3 Right() const { return kRotation * Vector3::Right(); }

    const Vector3 kPosition{1.0f, 2.0f, -10.0f};
    const Quaternion kRotation = Quaternion::Euler(20.0f, 35.0f, 5.0f);
    Engine engine{ScreenOf(800, 600)};
    Camera* camera = nullptr;
};

struct ViewCase {
    const char* name;
    bool orthographic;
    Rect viewport;
};

// Viewports are x, y, width and height as fractions of the screen, so the right half covers pixels
// 400 to 800 across and the lower-left quarter is 400 by 300 pixels.
const ViewCase kViews[] = {
    {"perspective, full screen", false, {0, 0, 1, 1}},
    {"orthographic, full screen", true, {0, 0, 1, 1}},
    {"perspective, right half", false, {0.5f, 0, 0.5f, 1}},
    {"orthographic, lower-left quarter", true, {0, 0, 0.5f, 0.5f}},
};

TEST_F(CameraTest, PointStraightAheadMapsToTheCentreWithItsDistance) {
    for (const ViewCase& view : kViews) {
        SCOPED_TRACE(view.name);
        camera->SetOrthographic(view.orthographic);
        camera->SetRect(view.viewport);
        // The expected screen centre moves with the viewport, to (600, 300) for the right half and
        // (200, 150) for the quarter. The viewport centre stays (0.5, 0.5) because it is relative
        // to the camera's own rectangle.
        const Rect pixels = camera->PixelRect();
        for (float distance : {0.5f, 7.0f, 300.0f}) {
            const Vector3 ahead = kPosition + Forward() * distance;
            EXPECT_TRUE(Near(camera->WorldToViewportPoint(ahead), {0.5f, 0.5f, distance}, 1e-3f));
            EXPECT_TRUE(Near(camera->WorldToScreenPoint(ahead),
                             {pixels.center().x, pixels.center().y, distance}, 0.05f));
        }
        EXPECT_LT(camera->WorldToViewportPoint(kPosition - Forward() * 3.0f).z, 0.0f)
            << "behind is negative";
    }
}

TEST_F(CameraTest, ScreenViewportAndWorldRoundTrip) {
    // Three of the points touch viewport edges, and the last one sits at 0.3, the default near
    // plane distance.
    const Vector3 viewportPoints[] = {
        {0.5f, 0.5f, 4.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.25f, 50.0f}, {0.9f, 1.0f, 0.3f}};
    for (const ViewCase& view : kViews) {
        SCOPED_TRACE(view.name);
        camera->SetOrthographic(view.orthographic);
        camera->SetRect(view.viewport);
        for (const Vector3& v : viewportPoints) {
            SCOPED_TRACE(testing::Message() << "viewport " << v);
            const Vector3 world = camera->ViewportToWorldPoint(v);
            // The dot product measures along the view axis only. The off-centre point with z 50 is
            // farther than 50 from the camera in a straight line, yet must give 50 here.
            EXPECT_NEAR(Vector3::Dot(world - kPosition, Forward()), v.z, 1e-3f)
                << "z is the distance ahead";
            EXPECT_TRUE(Near(camera->WorldToViewportPoint(world), v, 1e-3f));

            // On the full screen (1, 0.25, 50) becomes pixel (800, 150), still at distance 50.
            const Vector3 screen = camera->ViewportToScreenPoint(v);
            EXPECT_TRUE(Near(camera->ScreenToViewportPoint(screen), v, 1e-5f));
            EXPECT_TRUE(Near(camera->ScreenToWorldPoint(screen), world, 1e-3f));
            EXPECT_TRUE(Near(camera->WorldToScreenPoint(world), screen, 0.05f));
        }
    }
}

TEST_F(CameraTest, PerspectiveAndOrthographicFrameTheViewEdges) {
    EXPECT_FLOAT_EQ(camera->Aspect(), 800.0f / 600.0f);
    const float aspect = camera->Aspect();

    // Perspective: the top edge is at distance * tan(fov / 2) above the axis, wherever it is.
    for (float distance : {2.0f, 40.0f}) {
        // The field of view is vertical. At the default 60 degrees and distance 2, half the height
        // is 2 * tan(30) = 1.155 and half the width is 1.155 * 4/3 = 1.540.
        const float halfHeight =
            distance * std::tan(camera->FieldOfView() * 0.5f * Mathf::Deg2Rad());
        const Vector3 topRight =
            kPosition + Forward() * distance + Up() * halfHeight + Right() * halfHeight * aspect;
        EXPECT_TRUE(Near(camera->WorldToViewportPoint(topRight), {1.0f, 1.0f, distance}, 1e-3f));
    }
    // Orthographic: the edges are orthographicSize away from the axis at every distance.
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3.0f);
    for (float distance : {2.0f, 40.0f}) {
        // With size 3 and aspect 4/3 the left edge is 4 units from the axis, at distance 2 and at
        // distance 40 alike.
        const Vector3 bottomLeft =
            kPosition + Forward() * distance - Up() * 3.0f - Right() * 3.0f * aspect;
        EXPECT_TRUE(Near(camera->WorldToViewportPoint(bottomLeft), {0.0f, 0.0f, distance}, 1e-3f));
    }
    // A narrower viewport narrows the aspect unless the aspect is set.
    camera->SetRect({0, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(camera->Aspect(), 400.0f / 600.0f);
    // A set aspect hides the derived one until ResetAspect, after which it comes from the
    // viewport's pixels again.
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->Aspect(), 400.0f / 600.0f);
    // Half of the new 600 pixel width is 300, and 300 / 600 gives 0.5, so the aspect is worked out
    // from the current screen and not kept from the reset.
    Screen::SetSize(600, 600);
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f) << "follows the screen";
}

TEST_F(CameraTest, MatricesFollowTheViewRuleUntilSet) {
    const Matrix4x4 pose = Matrix4x4::TRS(kPosition, kRotation, Vector3::One());
    // The inverse pose puts points ahead at positive z, and the scale then flips z because view
    // space looks down the negative axis. A point 7 units ahead ends up at z -7.
    const Matrix4x4 expectedView = Matrix4x4::Scale({1, 1, -1}) * pose.Inverse();
    EXPECT_EQ(camera->WorldToCameraMatrix(), expectedView);
    EXPECT_EQ(camera->ProjectionMatrix(),
              Matrix4x4::Perspective(60.0f, 800.0f / 600.0f, 0.3f, 1000.0f));
    // The projection stands on the left so that it applies after the view.
    EXPECT_EQ(camera->CullingMatrix(), camera->ProjectionMatrix() * camera->WorldToCameraMatrix());

    // The game blends projections and sets the result: it is returned and used by every mapping.
    camera->SetOrthographicSize(4.0f);
    // This box is 4 units to each side and ignores the 4:3 aspect, which does not matter to the
    // mapping checks below because their point lies on the vertical axis.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4.0f, 4.0f, -4.0f, 4.0f, 0.3f, 1000.0f);
    const Matrix4x4 blended = Matrix4x4::Lerp(camera->ProjectionMatrix(), ortho, 0.5f);
    camera->SetProjectionMatrix(blended);
    EXPECT_EQ(camera->ProjectionMatrix(), blended);
    camera->SetFieldOfView(90.0f);
    EXPECT_EQ(camera->ProjectionMatrix(), blended) << "fields no longer change a set projection";
    EXPECT_EQ(camera->CullingMatrix(), blended * expectedView);
    camera->SetProjectionMatrix(ortho);
    // Four units up is the top of the box, hence pixel row 600. The camera's own 90 degree
    // perspective would put the same point at 300 + 300 * 4 / 25 = 348, so the result shows which
    // matrix was used.
    const Vector3 aboveAxis = kPosition + Forward() * 25.0f + Up() * 4.0f;
    EXPECT_TRUE(Near(camera->WorldToScreenPoint(aboveAxis), {400.0f, 600.0f, 25.0f}, 0.05f))
        << "an orthographic matrix on a perspective camera maps orthographically";
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({400.0f, 600.0f, 25.0f}), aboveAxis, 1e-3f));
    // The field of view changed while the override was in force, and that change takes effect now:
    // 90 degrees, not the original 60.
    camera->ResetProjectionMatrix();
    EXPECT_EQ(camera->ProjectionMatrix(),
              Matrix4x4::Perspective(90.0f, 800.0f / 600.0f, 0.3f, 1000.0f));
    camera->SetOrthographic(true);
    EXPECT_EQ(camera->ProjectionMatrix(),
              Matrix4x4::Ortho(-4.0f * 800 / 600, 4.0f * 800 / 600, -4, 4, 0.3f, 1000.0f));

    // A set view replaces the transform's.
    const Vector3 elsewhere{-5.0f, 1.0f, 3.0f};
    // This view has no rotation, so it looks along world z and a point 6 units ahead is simply 6
    // further in z.
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Translate(elsewhere).Inverse();
    camera->SetWorldToCameraMatrix(view);
    EXPECT_EQ(camera->WorldToCameraMatrix(), view);
    EXPECT_TRUE(
        Near(camera->WorldToViewportPoint(elsewhere + Vector3(0, 0, 6)), {0.5f, 0.5f, 6.0f}));
    EXPECT_TRUE(
        Near(camera->ViewportToWorldPoint({0.5f, 0.5f, 6.0f}), elsewhere + Vector3(0, 0, 6)));
    camera->ResetWorldToCameraMatrix();
    EXPECT_EQ(camera->WorldToCameraMatrix(), expectedView);

    const Matrix4x4 culling = Matrix4x4::Scale({2, 2, 2});
    camera->SetCullingMatrix(culling);
    EXPECT_EQ(camera->CullingMatrix(), culling);
    // After the reset the product is derived from the current state, which is still the
    // orthographic projection set above.
    camera->ResetCullingMatrix();
    EXPECT_EQ(camera->CullingMatrix(), camera->ProjectionMatrix() * expectedView);

    const Camera loose;  // on no object: there is no view to derive
    EXPECT_THROW(loose.WorldToCameraMatrix(), InvalidOperationException);
    EXPECT_THROW(loose.ScreenToWorldPoint({1.0f, 1.0f, 1.0f}), InvalidOperationException);
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
    // The z of the screen point is ignored: 123 has no effect on where the ray starts.
    const Ray centre = camera->ScreenPointToRay({400.0f, 300.0f, 123.0f});
    EXPECT_TRUE(Near(centre.origin, kPosition + Forward() * 0.3f));
    EXPECT_TRUE(Near(centre.direction, Forward()));

    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->SetOrthographic(orthographic);
        const Vector3 corner{20.0f, 580.0f, 0.0f};
        const Ray ray = camera->ScreenPointToRay(corner);
        // A second point under the same pixel, 12 units ahead, gives the line that the ray has to
        // follow.
        const Vector3 target = camera->ScreenToWorldPoint({corner.x, corner.y, 12.0f});
        const Vector3 toTarget = target - ray.origin;
        // Scaling the unit direction by the distance to the target must reproduce the whole
        // offset, which fails if the ray leans away from the pixel.
        EXPECT_TRUE(Near(ray.direction * toTarget.Magnitude(), toTarget, 1e-3f))
            << "passes through the pixel";
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
        // The origin is 0.3 ahead along the axis, even for a corner ray whose start is farther
        // than that from the camera in a straight line.
        EXPECT_NEAR(Vector3::Dot(ray.origin - kPosition, Forward()), 0.3f, 1e-4f);
        if (orthographic) {
            EXPECT_TRUE(Near(ray.direction, Forward()));
        }
    }
}

}  // namespace
}  // namespace engine
