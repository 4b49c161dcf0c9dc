/*
 * Reads a start value once, then writes interpolated values through the setter. The base class
 * calls CaptureStart before the first Render, and from then on from_ and to_ stay fixed, so each
 * Render depends only on the local time and the ease. The TweenLerp and TweenAdd overloads are
 * what the template needs from a value type; supporting another type means adding both.
 */
#pragma once
// A tween of one value through a getter and a setter. Internal to engine/tween.

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// t is not clamped, so an overshooting ease passes the end: from 0 to 10, a t of 1.1 gives 11.
inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Color TweenLerp(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
// Spherical between the ends; overshooting eases go on linearly past them.
inline Quaternion TweenLerp(Quaternion a, Quaternion b, float t) {
    return t >= 0.0f && t <= 1.0f ? Quaternion::Slerp(a, b, t) : Quaternion::LerpUnclamped(a, b, t);
}

inline float TweenAdd(float a, float b) {
    return a + b;
}
inline Vector2 TweenAdd(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 TweenAdd(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color TweenAdd(Color a, Color b) {
    return a + b;
}
// A relative rotation turns on from the start.
inline Quaternion TweenAdd(Quaternion a, Quaternion b) {
    return a * b;
}

template <class T>
class ValueTweenCore final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTweenCore(Getter getter, Setter setter, T endValue, float tweenDuration)
        : getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue) {
        duration = tweenDuration;
    }

    // Euler angles that turn by the shortest way: each axis's change wraps into -180..180.
    bool shortestEuler = false;

protected:
    // The end depends on the start value, so it is worked out here and not in the constructor. A
    // relative tween adds its end value and takes no notice of shortestEuler.
    void CaptureStart() override {
        from_ = getter_();
        if (relative) {
            to_ = TweenAdd(from_, endValue_);
        } else if constexpr (std::is_same_v<T, Vector3>) {
            // From 350 to 10 the change is +20, so to_ becomes 370 and the angle runs on through
            // 360 instead of turning back by 340.
            to_ = shortestEuler ? Vector3(from_.x + Mathf::DeltaAngle(from_.x, endValue_.x),
                                          from_.y + Mathf::DeltaAngle(from_.y, endValue_.y),
                                          from_.z + Mathf::DeltaAngle(from_.z, endValue_.z))
                                : endValue_;
        } else {
            to_ = endValue_;
        }
    }

    // The loop number is ignored: every loop covers the same range, and yoyo loops arrive with the
    // time already turned.
    void Render(std::int64_t, double localTime, bool) override {
        setter_(TweenLerp(from_, to_, EasedFraction(localTime)));
    }

    // The getter and setter may hold the objects they touch. After this the core must not be moved
    // again, because calling an empty std::function throws.
    void Release() override {
        TweenCore::Release();
        getter_ = nullptr;
        setter_ = nullptr;
    }

private:
    Getter getter_;
    Setter setter_;
    T endValue_;
    T from_{};
    T to_{};
};

}  // namespace engine::detail
