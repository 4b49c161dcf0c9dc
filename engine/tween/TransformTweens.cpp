/*
 * Builds tweens that drive a transform's position, rotation or scale. Each kind pairs a getter and
 * a setter that capture the transform's Ref and passes them to a core: ValueTweenCore for changes
 * toward an end value, PathTweenCore for punches and shakes, which follow a list of timed offsets.
 * Launch then sets the transform as the target and hands the core to the TweenManager. The offsets
 * are worked out in full at the call, while the transform's value is first read when the tween
 * runs.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/PathTweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

namespace {

using detail::PathTweenCore;
using detail::ValueTweenCore;

// A missing transform is accepted only in safe mode; the assert catches it otherwise. The target
// is set before the manager gets the core, so the tween can be found by its transform from the
// start.
Tween Launch(std::shared_ptr<detail::TweenCore> core, const Ref<Transform>& transform) {
    TweenManager& manager = TweenManager::Instance();
    assert((transform || manager.SafeMode()) &&
           "a transform tween needs a live transform outside safe mode");
    core->target = detail::TargetHandleOf(transform.Get());
    return manager.Launch(std::move(core));
}

Vector3 Snap(Vector3 v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
}

// Snapping rounds only what is written, not the value the tween works with, so a slow move steps
// from one whole number to the next instead of sticking at the start.
Tween Move(const Ref<Transform>& transform, Vector3 endValue, float duration, bool snapping,
           bool local) {
    auto getter = [transform, local] {
        return local ? transform->LocalPosition() : transform->Position();
    };
    auto setter = [transform, local, snapping](Vector3 value) {
        if (snapping) {
            value = Snap(value);
        }
        if (local) {
            transform->SetLocalPosition(value);
        } else {
            transform->SetPosition(value);
        }
    };
    return Launch(std::make_shared<ValueTweenCore<Vector3>>(getter, setter, endValue, duration),
                  transform);
}

// One axis of the position or local position; the others are left as they are each frame.
Tween MoveAxis(const Ref<Transform>& transform, int axis, float endValue, float duration,
               bool snapping, bool local) {
    auto read = [transform, local] {
        return local ? transform->LocalPosition() : transform->Position();
    };
    auto getter = [read, axis] { return read()[axis]; };
    // The whole vector is read again at each write and one component replaced, so a DoMoveX and a
    // DoMoveY can run on the same transform at once. Writing back a position kept from the start
    // would undo the other tween's work.
    auto setter = [transform, read, axis, local, snapping](float value) {
        Vector3 position = read();
        position[axis] = snapping ? Mathf::Round(value) : value;
        if (local) {
            transform->SetLocalPosition(position);
        } else {
            transform->SetPosition(position);
        }
    };
    return Launch(std::make_shared<ValueTweenCore<float>>(getter, setter, endValue, duration),
                  transform);
}

Tween Rotate(const Ref<Transform>& transform, Vector3 endEulerAngles, float duration, bool local) {
    auto getter = [transform, local] {
        return local ? transform->LocalEulerAngles() : transform->EulerAngles();
    };
    auto setter = [transform, local](Vector3 angles) {
        if (local) {
            transform->SetLocalRotation(Quaternion::Euler(angles));
        } else {
            transform->SetRotation(Quaternion::Euler(angles));
        }
    };
    auto core = std::make_shared<ValueTweenCore<Vector3>>(getter, setter, endEulerAngles, duration);
    // Makes each axis turn the short way: from 350 to 10 degrees the change is 20, not -340.
    core->shortestEuler = true;
    return Launch(std::move(core), transform);
}

// The product is cut to a whole number: a vibrato of 10 over 0.35 seconds gives 3. At least 2 are
// needed because the last segment only returns to the start, so a single one would show no
// movement.
int SegmentCount(int vibrato, float duration) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Segment i of n lasts duration × 2(i+1)/(n(n+1)): short first, long last.
float GrowingSegment(float duration, int i, int n) {
    // The weights 1 to n add up to n(n+1)/2, so the segments together fill the duration: for n = 4
    // and 1 second they last 0.1, 0.2, 0.3 and 0.4.
    return duration * 2.0f * static_cast<float>(i + 1) / static_cast<float>(n * (n + 1));
}

// A punch of (0, 2, 0) with a vibrato of 4, 1 second and elasticity 1 gives n = 4 and a drop of
// 0.5, so the y offsets are 2, -1.5, 1 and 0. The strength is a cap and not a factor: with
// elasticity 0.5 the second offset is -1, already below its cap of 1.5.
std::vector<PathTweenCore::Segment> PunchSegments(Vector3 punch, float duration, int vibrato,
                                                  float elasticity) {
    const int n = SegmentCount(vibrato, duration);
    const float length = punch.Magnitude();
    const float drop = length / static_cast<float>(n);
    float strength = length;
    std::vector<PathTweenCore::Segment> segments;
    segments.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Vector3 offset = Vector3::Zero();
        if (i < n - 1) {
            offset = i % 2 == 0 ? Vector3::ClampMagnitude(punch, strength)
                                : Vector3::ClampMagnitude(-punch * elasticity, strength);
        }
        segments.push_back({GrowingSegment(duration, i, n), offset});
        strength -= drop;
    }
    return segments;
}

// Random numbers are drawn in a fixed order: the first angle, then for each segment but the last
// the turn (from the second segment on) and, in Full mode, the tilt. Changing that order changes
// the shake a given seed produces.
std::vector<PathTweenCore::Segment> ShakeSegments(float duration, Vector3 strength, int vibrato,
                                                  float randomness, bool fadeOut,
                                                  ShakeRandomnessMode mode) {
    const int n = SegmentCount(vibrato, duration);
    RandomGenerator& random = Random::Generator();
    float angle = random.Range(0.0f, 360.0f);
    std::vector<PathTweenCore::Segment> segments;
    segments.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float segmentDuration =
            fadeOut ? GrowingSegment(duration, i, n) : duration / static_cast<float>(n);
        Vector3 offset = Vector3::Zero();
        if (i < n - 1) {
            if (i > 0) {
                // The angle builds up from segment to segment, so each direction is turned from
                // the previous one; with a randomness of 0 the shake runs back and forth along one
                // line.
                angle += 180.0f + random.Range(-randomness, randomness);
            }
            const float radians = angle * Mathf::Deg2Rad();
            Vector3 direction(std::cos(radians), std::sin(radians), 0.0f);
            if (mode == ShakeRandomnessMode::Full) {
                // The tilt applies to this segment's direction only and does not carry over into
                // the angle. It is also what gives z a share: without it z is 0 and strength.z has
                // no effect.
                direction =
                    Quaternion::AngleAxis(random.Range(-randomness, randomness), Vector3::Up()) *
                    direction;
            }
            const float magnitude =
                fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
            offset = Vector3::Scale(direction, strength) * magnitude;
        }
        segments.push_back({segmentDuration, offset});
    }
    return segments;
}

// Both getter and setter use the local position, so the offsets follow the parent's axes.
Tween LocalPositionPath(const Ref<Transform>& transform,
                        std::vector<PathTweenCore::Segment> segments, Ease segmentEase,
                        bool snapping) {
    auto getter = [transform] { return transform->LocalPosition(); };
    auto setter = [transform, snapping](Vector3 value) {
        transform->SetLocalPosition(snapping ? Snap(value) : value);
    };
    return Launch(std::make_shared<PathTweenCore>(getter, setter, std::move(segments), segmentEase),
                  transform);
}

}  // namespace

Tween DoMove(const Ref<Transform>& transform, Vector3 endValue, float duration, bool snapping) {
    return Move(transform, endValue, duration, snapping, false);
}
// The axis number indexes the vector, 0 to 2 for x to z, and the last argument picks the world
// position (false) or the local one (true).
Tween DoMoveX(const Ref<Transform>& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, 0, endValue, duration, snapping, false);
}
Tween DoMoveY(const Ref<Transform>& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, 1, endValue, duration, snapping, false);
}
Tween DoMoveZ(const Ref<Transform>& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, 2, endValue, duration, snapping, false);
}
Tween DoLocalMove(const Ref<Transform>& transform, Vector3 endValue, float duration,
                  bool snapping) {
    return Move(transform, endValue, duration, snapping, true);
}
Tween DoLocalMoveX(const Ref<Transform>& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, 0, endValue, duration, snapping, true);
}
Tween DoLocalMoveY(const Ref<Transform>& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, 1, endValue, duration, snapping, true);
}
Tween DoLocalMoveZ(const Ref<Transform>& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, 2, endValue, duration, snapping, true);
}

Tween DoRotate(const Ref<Transform>& transform, Vector3 endEulerAngles, float duration) {
    return Rotate(transform, endEulerAngles, duration, false);
}
Tween DoLocalRotate(const Ref<Transform>& transform, Vector3 endEulerAngles, float duration) {
    return Rotate(transform, endEulerAngles, duration, true);
}

Tween DoScale(const Ref<Transform>& transform, Vector3 endValue, float duration) {
    auto getter = [transform] { return transform->LocalScale(); };
    auto setter = [transform](Vector3 value) { transform->SetLocalScale(value); };
    return Launch(std::make_shared<ValueTweenCore<Vector3>>(getter, setter, endValue, duration),
                  transform);
}
// Unless made relative, this ends with the same scale on every axis even if they began unequal:
// (1, 3, 1) with an end value of 2 goes to (2, 2, 2).
Tween DoScale(const Ref<Transform>& transform, float endValue, float duration) {
    return DoScale(transform, Vector3(endValue, endValue, endValue), duration);
}

Tween DoPunchScale(const Ref<Transform>& transform, Vector3 punch, float duration, int vibrato,
                   float elasticity) {
    auto getter = [transform] { return transform->LocalScale(); };
    auto setter = [transform](Vector3 value) { transform->SetLocalScale(value); };
    return Launch(
        std::make_shared<PathTweenCore>(
            getter, setter, PunchSegments(punch, duration, vibrato, elasticity), Ease::OutQuad),
        transform);
}

Tween DoPunchPosition(const Ref<Transform>& transform, Vector3 punch, float duration, int vibrato,
                      float elasticity, bool snapping) {
    return LocalPositionPath(transform, PunchSegments(punch, duration, vibrato, elasticity),
                             Ease::OutQuad, snapping);
}

Tween DoShakePosition(const Ref<Transform>& transform, float duration, float strength, int vibrato,
                      float randomness, bool snapping, bool fadeOut,
                      ShakeRandomnessMode randomnessMode) {
    return DoShakePosition(transform, duration, Vector3(strength, strength, strength), vibrato,
                           randomness, snapping, fadeOut, randomnessMode);
}

Tween DoShakePosition(const Ref<Transform>& transform, float duration, Vector3 strength,
                      int vibrato, float randomness, bool snapping, bool fadeOut,
                      ShakeRandomnessMode randomnessMode) {
    // The segments, random draws included, are made once here, so a tween that loops repeats the
    // same offsets.
    return LocalPositionPath(
        transform, ShakeSegments(duration, strength, vibrato, randomness, fadeOut, randomnessMode),
        Ease::Linear, snapping);
}

}  // namespace engine
