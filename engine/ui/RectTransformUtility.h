#pragma once
// Conversions between screen points and UI rectangles.
//
// Every canvas here lays out in screen pixels (see Canvas), so for a point of UI the screen point
// is its (x, y), and a screen point meets a UI rectangle along the z axis. The camera argument is
// accepted as the game's calls pass it (the canvas's world camera in ScreenSpaceCamera mode, or
// none) and changes nothing; projecting points of the 3D scene is the camera's job.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Ref<Camera>& camera, const Vector3& worldPoint);
    // The screen point in the rectangle's local space (relative to its pivot, as GetRect()), on
    // the rectangle's plane. False, with `localPoint` untouched, when the plane is seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Ref<Camera>& camera, Vector2& localPoint);
    // Half-open like Rect::Contains.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Ref<Camera>& camera = nullptr);
};

}  // namespace engine
