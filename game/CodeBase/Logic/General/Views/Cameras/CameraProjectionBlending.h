#pragma once
// Blends its camera's projection between perspective and orthographic. At Start (after taking the
// engine::Camera of its object) the camera's projection is set to MatrixLerp(perspective,
// orthographic, _blending): element by element, with _blending clamped to [0, 1] (0 perspective,
// 1 orthographic). Perspective: _perspectiveFov degrees vertically, the camera's aspect a,
// _perspectiveNear, _perspectiveFar. Orthographic: ±_orthographicSize × a horizontally,
// ±_orthographicSize vertically, _orthographicNear, _orthographicFar. The projection is blended
// again, with the same fields, whenever the camera's aspect differs from the one it was blended
// for (the window was resized), in that frame's component update, before the frame is drawn;
// otherwise it is not recomputed. The culling matrix (projection × world-to-camera) is set at
// Start and again every frame, so culling follows the moving camera. An object without a camera
// is left alone.

#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class CameraProjectionBlending final : public engine::Component {
public:
    CameraProjectionBlending() = default;
    static void Reflect(engine::TypeBuilder<CameraProjectionBlending>& type);

    static engine::Matrix4x4 MatrixLerp(const engine::Matrix4x4& src, const engine::Matrix4x4& dest,
                                        float time);

protected:
    void Start() override;
    void Update() override;

private:
    void Blend();

    float _blending = 0.0f;
    float _perspectiveFov = 60.0f;
    float _perspectiveFar = 80.0f;
    float _perspectiveNear = 0.1f;
    float _orthographicSize = 5.55f;
    float _orthographicFar = 80.0f;
    float _orthographicNear = 0.1f;

    engine::Matrix4x4 _projectionMatrix;
    float _blendedAspect = 0.0f;  // the camera's aspect when _projectionMatrix was blended
    engine::Ref<engine::Camera> _camera;
};

}  // namespace CodeBase
