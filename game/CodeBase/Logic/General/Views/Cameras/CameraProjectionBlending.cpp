/*
 * Gives a camera a projection mixed from a perspective and an orthographic matrix. Start and a
 * change of aspect both lead to Blend, which caches the mixed matrix with its aspect; on other
 * frames Update reuses that matrix and refreshes only the culling.
 */
#include "CodeBase/Logic/General/Views/Cameras/CameraProjectionBlending.h"

#include "engine/assets/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {

void CameraProjectionBlending::Reflect(engine::TypeBuilder<CameraProjectionBlending>& type) {
    // The cached matrix, its aspect and the camera are left out because they are worked out at run
    // time.
    type.Field("_blending", &CameraProjectionBlending::_blending)
        .Field("_perspectiveFov", &CameraProjectionBlending::_perspectiveFov)
        .Field("_perspectiveFar", &CameraProjectionBlending::_perspectiveFar)
        .Field("_perspectiveNear", &CameraProjectionBlending::_perspectiveNear)
        .Field("_orthographicSize", &CameraProjectionBlending::_orthographicSize)
        .Field("_orthographicFar", &CameraProjectionBlending::_orthographicFar)
        .Field("_orthographicNear", &CameraProjectionBlending::_orthographicNear);
}

ENGINE_REGISTER_COMPONENT(CameraProjectionBlending)

engine::Matrix4x4 CameraProjectionBlending::MatrixLerp(const engine::Matrix4x4& src,
                                                       const engine::Matrix4x4& dest, float time) {
    return engine::Matrix4x4::Lerp(src, dest, time);
}

void CameraProjectionBlending::Start() {
    _camera = GetComponent<engine::Camera>();
    Blend();
}

void CameraProjectionBlending::Update() {
    if (!_camera) {
        return;
    }
    // Exact comparison is enough, since _blendedAspect is a copy of an earlier Aspect() result.
    if (_camera->Aspect() != _blendedAspect) {
        Blend();
        // Blend has already set this frame's culling matrix.
        return;
    }
    _camera->SetCullingMatrix(_projectionMatrix * _camera->WorldToCameraMatrix());
}

void CameraProjectionBlending::Blend() {
    if (!_camera) {
        return;
    }
    const float aspect = _camera->Aspect();
    _blendedAspect = aspect;
    // With size 5.55 and aspect 2 the box spans -11.1 to 11.1 across and -5.55 to 5.55 vertically.
    const engine::Matrix4x4 orthographic = engine::Matrix4x4::Ortho(
        -_orthographicSize * aspect, _orthographicSize * aspect, -_orthographicSize,
        _orthographicSize, _orthographicNear, _orthographicFar);
    const engine::Matrix4x4 perspective =
        engine::Matrix4x4::Perspective(_perspectiveFov, aspect, _perspectiveNear, _perspectiveFar);
    // At _blending 0.25 each element is three quarters perspective and one quarter orthographic.
    _projectionMatrix = MatrixLerp(perspective, orthographic, _blending);
    _camera->SetProjectionMatrix(_projectionMatrix);
    _camera->SetCullingMatrix(_projectionMatrix * _camera->WorldToCameraMatrix());
}

}  // namespace CodeBase
