/*
 * Maps between screen pixels and a rectangle's local space by treating a screen point as a line
 * along z. The containment test builds on the conversion, which settles the layout before it reads
 * the transform.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Ref<Camera>& /*camera*/,
                                                 const Vector3& worldPoint) {
    return Vector2(worldPoint.x, worldPoint.y);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const Ref<Camera>& /*camera*/,
                                                              Vector2& localPoint) {
    rect.ForceUpdateRectTransforms();
    const Vector3 origin = rect.Position();
    const Vector3 normal = rect.Rotation() * Vector3::Forward();
    // A plane almost parallel to z has no usable meeting point, and dividing by so small a value
    // would blow up.
    if (std::fabs(normal.z) < 1e-6f) {
        return false;
    }
    // The screen point is the line (x, y, z) for every z; find where it meets the plane.
    const float z =
        origin.z -
        (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
    // With normal (0.6, 0, 0.8), origin z 0 and a point 8 to the right of the origin, z is -6.
    const Vector3 local = rect.InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, z));
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint,
                                                        const Ref<Camera>& camera) {
    Vector2 local;
    // The conversion goes first: when it fails, `local` holds no result and must not be tested.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.GetRect().Contains(local);
}

}  // namespace engine
