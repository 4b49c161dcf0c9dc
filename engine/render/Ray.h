#pragma once
// A half-line from an origin along a direction; the direction is normalised on construction (a
// zero direction stays zero).

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin = Vector3::Zero();
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    Ray(Vector3 originValue, Vector3 directionValue)
        : origin(originValue), direction(directionValue.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
