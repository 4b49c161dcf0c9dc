/*
 * Steps, projects and prints four-component vectors, with w counted like the other components in
 * lengths and dot products.
 */
#include "engine/math/Vector4.h"

#include <ostream>

namespace engine {

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector4 Vector4::Project(Vector4 v, Vector4 onNormal) {
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < Mathf::Epsilon()) {
        return Zero();
    }
    // Dividing by the squared length spares normalising onNormal: (2, 0, 0, 0) onto (4, 0, 0, 0)
    // gives 8 / 16 * 4 = 2 in x.
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

std::ostream& operator<<(std::ostream& out, Vector4 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace engine
