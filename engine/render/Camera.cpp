/*
 * Computes a camera's matrices from its settings and transform, and maps points between world,
 * viewport and screen space with them. An aspect or matrix that was set by hand replaces the
 * computed one until it is reset, and the mappings pick it up because they go through the same
 * getters. Screen mappings pass through viewport space using the pixel rectangle, so they follow
 * the current screen size. While enabled, a camera is listed in the render system, which is where
 * Main looks for it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

ENGINE_ENUM_NAMES(engine::CameraClearFlags, {{"Skybox", engine::CameraClearFlags::Skybox},
                                             {"SolidColor", engine::CameraClearFlags::SolidColor},
                                             {"Depth", engine::CameraClearFlags::Depth},
                                             {"Nothing", engine::CameraClearFlags::Nothing}});

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& type) {
    // Only the plain settings are registered; an aspect or matrix set by hand is not, nor is the
    // flag that marks it as set.
    type.Field("isMain", &Camera::isMain_)
        .Field("fieldOfView", &Camera::fieldOfView_)
        .Field("nearClipPlane", &Camera::nearClipPlane_)
        .Field("farClipPlane", &Camera::farClipPlane_)
        .Field("orthographic", &Camera::orthographic_)
        .Field("orthographicSize", &Camera::orthographicSize_)
        .Field("rect", &Camera::rect_)
        .Field("backgroundColor", &Camera::backgroundColor_)
        .Field("clearFlags", &Camera::clearFlags_);
}

ENGINE_REGISTER_COMPONENT(Camera)

Camera* Camera::Main() {
    RenderSystem* system = RenderSystem::Find();
    if (!system || system->Cameras().empty()) {
        return nullptr;
    }
    const auto& cameras = system->Cameras();
    const auto tagged =
        std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return c->isMain_; });
    return tagged != cameras.end() ? *tagged : cameras.front();
}

void Camera::OnEnable() {
    RenderSystem::Instance().Add(*this);
    listed_ = true;
}

void Camera::OnDisable() {
    // The flag pairs each Remove with an earlier Add, so a disable without an enable does nothing.
    // Find is used here because the render system may no longer exist.
    if (listed_) {
        listed_ = false;
        if (RenderSystem* system = RenderSystem::Find()) {
            system->Remove(*this);
        }
    }
}

float Camera::Aspect() const {
    if (aspectSet_) {
        return aspect_;
    }
    // With a rectangle half as wide as a 1920 by 1080 screen this is 960 / 1080, about 0.89.
    const engine::Rect pixels = PixelRect();
    return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float aspect) noexcept {
    aspect_ = aspect;
    aspectSet_ = true;
}

engine::Rect Camera::PixelRect() const {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    return {rect_.x * width, rect_.y * height, rect_.width * width, rect_.height * height};
}

void Camera::SetPixelRect(const engine::Rect& pixels) {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    // Stored as fractions of the current screen, so the pixel size follows a later change of
    // resolution. On a 1920 by 1080 screen, pixels (960, 0, 960, 1080) become (0.5, 0, 0.5, 1).
    rect_ = {pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height};
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (projectionSet_) {
        return projection_;
    }
    const float aspect = Aspect();
    if (orthographic_) {
        // Keeps the left and right planes apart when the size is near zero; a larger negative size
        // keeps its sign and so mirrors the view. The near plane is not clamped here, as an
        // orthographic projection does not divide by it.
        const float size = std::abs(orthographicSize_) < 1e-5f ? 1e-5f : orthographicSize_;
        const float farPlane = std::max(farClipPlane_, nearClipPlane_ + 0.01f);
        return Matrix4x4::Ortho(-size * aspect, size * aspect, -size, size, nearClipPlane_,
                                farPlane);
    }
    // A perspective projection needs a near plane above zero and a far plane beyond it. With both
    // stored as 0, the planes used are 0.01 and 0.02.
    const float nearPlane = std::max(nearClipPlane_, 0.01f);
    const float farPlane = std::max(farClipPlane_, nearPlane + 0.01f);
    return Matrix4x4::Perspective(std::clamp(fieldOfView_, 1e-5f, 179.0f), aspect, nearPlane,
                                  farPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& projection) noexcept {
    projection_ = projection;
    projectionSet_ = true;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    if (worldToCameraSet_) {
        return worldToCamera_;
    }
    const Transform* transform = GetTransform();
    if (transform == nullptr) {
        throw InvalidOperationException("Camera: the camera is not on a scene object");
    }
    // The inverse of a rigid pose, then z flipped into OpenGL's eye space.
    Matrix4x4 view = Matrix4x4::Rotate(Quaternion::Inverse(transform->Rotation())) *
                     Matrix4x4::Translate(-transform->Position());
    // Negating the third row equals multiplying by Scale(1, 1, -1) on the left: a point 5 units
    // ahead of the camera gets eye z -5.
    for (int col = 0; col < 4; ++col) {
        view(2, col) = -view(2, col);
    }
    return view;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& worldToCamera) noexcept {
    worldToCamera_ = worldToCamera;
    worldToCameraSet_ = true;
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    if (worldToCameraSet_) {
        return worldToCamera_.Inverse();
    }
    const Transform* transform = GetTransform();
    if (transform == nullptr) {
        throw InvalidOperationException("Camera: the camera is not on a scene object");
    }
    // The inverse of the computed view, built directly from the pose. The z flip is its own
    // inverse and now comes first, so it stands on the right.
    return Matrix4x4::TRS(transform->Position(), transform->Rotation(), Vector3::One()) *
           Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

Matrix4x4 Camera::CullingMatrix() const {
    // Without its own override this still follows a projection or view matrix that was set by
    // hand.
    return cullingSet_ ? culling_ : ProjectionMatrix() * WorldToCameraMatrix();
}

void Camera::SetCullingMatrix(const Matrix4x4& culling) noexcept {
    culling_ = culling;
    cullingSet_ = true;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 eye = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * eye;
    // Dividing by w gives -1..1 across the view, which is moved to 0..1. Depth comes from eye
    // space, not from clip z, so it stays in world units. With a perspective projection w is
    // negative behind the camera and x and y come out mirrored, so callers must check the sign of
    // z.
    return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Find the eye-space point at depth z whose projection lands on the viewport point: with
    // clip = P * (x, y, -z, 1), the conditions clip.x = ndcX * clip.w and clip.y = ndcY * clip.w
    // are linear in x and y.
    const Matrix4x4 p = ProjectionMatrix();
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    const float ez = -viewport.z;
    // Each condition is sorted into a row a * x + b * y = c, with the known depth terms moved to
    // the right. For a 90 degree square view, viewport x 0.75 at depth 10 gives ndcX 0.5, a00 1,
    // a01 0 and b0 5, so eye x is 5.
    const float a00 = p(0, 0) - ndcX * p(3, 0), a01 = p(0, 1) - ndcX * p(3, 1);
    const float a10 = p(1, 0) - ndcY * p(3, 0), a11 = p(1, 1) - ndcY * p(3, 1);
    const float b0 = -((p(0, 2) - ndcX * p(3, 2)) * ez + (p(0, 3) - ndcX * p(3, 3)));
    const float b1 = -((p(1, 2) - ndcY * p(3, 2)) * ez + (p(1, 3) - ndcY * p(3, 3)));
    const float det = a00 * a11 - a01 * a10;
    Vector3 eye(0.0f, 0.0f, ez);
    // Cramer's rule needs a determinant away from zero. Otherwise the projection does not fix x
    // and y, and the point stays on the camera's axis at the given depth.
    if (std::abs(det) > 1e-12f) {
        eye.x = (b0 * a11 - a01 * b1) / det;
        eye.y = (a00 * b1 - b0 * a10) / det;
    }
    return CameraToWorldMatrix().MultiplyPoint(eye);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const engine::Rect pixels = PixelRect();
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const engine::Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height,
            viewport.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 viewport = ScreenToViewportPoint(screen);
    // Two depths at the same viewport position define the ray, which works for both kinds of
    // projection. The stored planes are used, not the clamped ones of the projection.
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane_});
    return {nearPoint, farPoint - nearPoint};
}

}  // namespace engine
