#pragma once
// Tweens of transforms. Each one targets its transform (so Tween::Kill(transform) stops it, and
// in safe mode it stops quietly once the transform is destroyed) and reads its start value at its
// first update after the delay; a missing transform makes a tween that stops at its first update
// in safe mode (and asserts without it).
//
// - DoMove / DoLocalMove (and their X, Y, Z forms): position or local position; with snapping
//   every component is rounded to a whole number.
// - DoRotate / DoLocalRotate: to Euler angles in degrees by the shortest way, each axis's change
//   wrapped into -180..180 (relative: the angles are added as they are, so 360 is a full turn).
// - DoScale: the local scale (a float scales every axis).
// - DoPunchScale / DoPunchPosition: out and back around the local scale or local position, ending
//   where it started. n = max(2, (int)(vibrato × duration)) segments; segment i lasts
//   duration × 2(i+1)/(n(n+1)); the offsets alternate between the punch and its opposite scaled
//   by elasticity, each clamped to a strength that starts at the punch's length and drops by
//   length/n per segment; the last offset is 0. Each segment eases out-quad.
// - DoShakePosition: the local position shaken around its start, ending there. The same n; the
//   first direction at a random angle in the x-y plane, each next one turned by 180 degrees plus a
//   random amount in -randomness..randomness; the offset is the direction scaled by the strength
//   per axis (a float strength is the same on every axis); with fadeOut each offset's magnitude
//   drops by strength/n per segment and the segment durations follow the punch's, else they are
//   equal; the last offset is 0; segments are linear. ShakeRandomnessMode::Full also turns each
//   direction about the y axis by a random amount in -randomness..randomness, so the shake leaves
//   the x-y plane. Random numbers come from engine::Random, drawn when the tween is made.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class ShakeRandomnessMode : std::uint8_t { Harmonic, Full };

Tween DoMove(const Ref<Transform>& transform, Vector3 endValue, float duration,
             bool snapping = false);
Tween DoMoveX(const Ref<Transform>& transform, float endValue, float duration,
              bool snapping = false);
Tween DoMoveY(const Ref<Transform>& transform, float endValue, float duration,
              bool snapping = false);
Tween DoMoveZ(const Ref<Transform>& transform, float endValue, float duration,
              bool snapping = false);
Tween DoLocalMove(const Ref<Transform>& transform, Vector3 endValue, float duration,
                  bool snapping = false);
Tween DoLocalMoveX(const Ref<Transform>& transform, float endValue, float duration,
                   bool snapping = false);
Tween DoLocalMoveY(const Ref<Transform>& transform, float endValue, float duration,
                   bool snapping = false);
Tween DoLocalMoveZ(const Ref<Transform>& transform, float endValue, float duration,
                   bool snapping = false);

Tween DoRotate(const Ref<Transform>& transform, Vector3 endEulerAngles, float duration);
Tween DoLocalRotate(const Ref<Transform>& transform, Vector3 endEulerAngles, float duration);

Tween DoScale(const Ref<Transform>& transform, Vector3 endValue, float duration);
Tween DoScale(const Ref<Transform>& transform, float endValue, float duration);

Tween DoPunchScale(const Ref<Transform>& transform, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DoPunchPosition(const Ref<Transform>& transform, Vector3 punch, float duration,
                      int vibrato = 10, float elasticity = 1.0f, bool snapping = false);

Tween DoShakePosition(const Ref<Transform>& transform, float duration, float strength = 1.0f,
                      int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                      bool fadeOut = true,
                      ShakeRandomnessMode randomnessMode = ShakeRandomnessMode::Harmonic);
Tween DoShakePosition(const Ref<Transform>& transform, float duration, Vector3 strength,
                      int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                      bool fadeOut = true,
                      ShakeRandomnessMode randomnessMode = ShakeRandomnessMode::Harmonic);

}  // namespace engine
