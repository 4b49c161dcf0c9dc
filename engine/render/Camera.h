#pragma once
// Camera: a view of the scene from its object's transform.
//
// Spaces. Screen points are pixels from the bottom-left of the screen (Screen::Width/Height);
// viewport points are 0..1 across the camera's own rectangle, (0, 0) its bottom-left; for both, z
// is the distance in world units in front of the camera, measured along its forward axis (negative
// behind it). The camera's pose is its transform's position and rotation; scale is ignored.
//
// Matrices. WorldToCameraMatrix is Scale(1, 1, -1) * inverse(TRS(position, rotation, 1)), taking
// world points into OpenGL eye space (looking down -z). ProjectionMatrix is the OpenGL clip-space
// projection built from the fields (Matrix4x4::Perspective, or Ortho over +-orthographicSize
// vertically and +-orthographicSize * aspect horizontally). CullingMatrix is projection *
// worldToCamera. Each is computed from the current fields and transform on every call unless it
// was set, and stays as set until its Reset. Every point mapping goes through the current
// (possibly set) matrices, so a projection set directly is used by WorldToScreenPoint and the
// rest; the inverse mappings solve the set projection exactly for any invertible matrix.
//
// Rules chosen here:
// - The aspect is the pixel rectangle's width / height (1 for an empty rectangle) unless set.
// - The pixel rectangle is the normalised viewport rectangle times the screen size, unclamped.
// - For the computed projection, the field of view is clamped to [1e-5, 179] degrees, a
//   perspective near plane to at least 0.01, the far plane to at least near + 0.01, and the
//   orthographic size to at least 1e-5 in magnitude; the stored values stay as given.
// - A world point in the camera's plane (w = 0 after projection) maps to infinities.
// - Main() is the first enabled camera (in enable order) marked isMain, else the first enabled
//   camera, else null. isMain stands in for the main-camera tag of the object.
// - A ray from ScreenPointToRay starts on the near plane and points toward the far plane.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class CameraClearFlags : std::uint8_t { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera() = default;
    static void Reflect(TypeBuilder<Camera>& type);

    // Valid for the current frame; see Component for how long a pointer lives.
    static Camera* Main();

    bool IsMain() const noexcept { return isMain_; }
    void SetIsMain(bool isMain) noexcept { isMain_ = isMain; }

    // Vertical, in degrees.
    float FieldOfView() const noexcept { return fieldOfView_; }
    void SetFieldOfView(float degrees) noexcept { fieldOfView_ = degrees; }
    float NearClipPlane() const noexcept { return nearClipPlane_; }
    void SetNearClipPlane(float distance) noexcept { nearClipPlane_ = distance; }
    float FarClipPlane() const noexcept { return farClipPlane_; }
    void SetFarClipPlane(float distance) noexcept { farClipPlane_ = distance; }
    bool Orthographic() const noexcept { return orthographic_; }
    void SetOrthographic(bool orthographic) noexcept { orthographic_ = orthographic; }
    // Half the vertical extent of the orthographic view, in world units.
    float OrthographicSize() const noexcept { return orthographicSize_; }
    void SetOrthographicSize(float size) noexcept { orthographicSize_ = size; }

    float Aspect() const;
    void SetAspect(float aspect) noexcept;
    void ResetAspect() noexcept { aspectSet_ = false; }

    // The normalised viewport rectangle on the screen.
    const engine::Rect& Rect() const noexcept { return rect_; }
    void SetRect(const engine::Rect& rect) noexcept { rect_ = rect; }
    // The viewport rectangle in screen pixels.
    engine::Rect PixelRect() const;
    void SetPixelRect(const engine::Rect& pixels);
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }

    engine::Color BackgroundColor() const noexcept { return backgroundColor_; }
    void SetBackgroundColor(engine::Color color) noexcept { backgroundColor_ = color; }
    CameraClearFlags ClearFlags() const noexcept { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) noexcept { clearFlags_ = flags; }

    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& projection) noexcept;
    void ResetProjectionMatrix() noexcept { projectionSet_ = false; }
    Matrix4x4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& worldToCamera) noexcept;
    void ResetWorldToCameraMatrix() noexcept { worldToCameraSet_ = false; }
    Matrix4x4 CullingMatrix() const;
    void SetCullingMatrix(const Matrix4x4& culling) noexcept;
    void ResetCullingMatrix() noexcept { cullingSet_ = false; }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // z of the screen point is ignored.
    Ray ScreenPointToRay(const Vector3& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Matrix4x4 CameraToWorldMatrix() const;

    bool isMain_ = false;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    engine::Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color backgroundColor_{0.19f, 0.3f, 0.47f, 0.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;

    float aspect_ = 1.0f;
    bool aspectSet_ = false;
    Matrix4x4 projection_;
    bool projectionSet_ = false;
    Matrix4x4 worldToCamera_;
    bool worldToCameraSet_ = false;
    Matrix4x4 culling_;
    bool cullingSet_ = false;
    bool listed_ = false;
};

}  // namespace engine
