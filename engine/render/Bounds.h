#pragma once
// An axis-aligned box given by its centre and extents (half its size), as mesh bounds are.

#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center = Vector3::Zero();
    Vector3 extents = Vector3::Zero();

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 centerValue, Vector3 size)
        : center(centerValue), extents(size * 0.5f) {}

    static constexpr Bounds MinMax(Vector3 min, Vector3 max) {
        return {(min + max) * 0.5f, max - min};
    }

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }

    // Grows the box to take in the point.
    constexpr void Encapsulate(Vector3 point) {
        *this = MinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    // Closed: points on the faces are inside.
    constexpr bool Contains(Vector3 point) const {
        const Vector3 lo = Min(), hi = Max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
               point.z >= lo.z && point.z <= hi.z;
    }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

}  // namespace engine
