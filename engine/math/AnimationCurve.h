#pragma once
// AnimationCurve: a float curve over time made of keys, each with a time, a value and in and out
// tangents (slopes).
//
// Rules:
// - Keys are kept sorted by time; two keys never share a time (AddKey refuses the second, the
//   constructor and files treat it as an error).
// - Between two keys the curve is the cubic Hermite spline through both values with the first
//   key's out tangent and the second key's in tangent as slopes (scaled by the keys' distance in
//   time). An infinite tangent on either side makes the segment a step that holds the first value.
// - Before the first key and after the last one the wrap modes apply: Clamp (the default) holds
//   the end key's value, Loop repeats the keyed span, PingPong repeats it back and forth.
// - A curve without keys evaluates to 0; a curve with one key to that key's value.
//
// In files (FieldCodec<AnimationCurve>):
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, {"time": 1, "value": 1}],
//    "preWrapMode": "Clamp", "postWrapMode": "Loop"}
// Tangents and wrap modes may be left out (0 and "Clamp"); keys may be listed in any order.

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float timeValue, float keyValue) : time(timeValue), value(keyValue) {}
    constexpr Keyframe(float timeValue, float keyValue, float in, float out)
        : time(timeValue), value(keyValue), inTangent(in), outTangent(out) {}

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

enum class WrapMode : std::uint8_t { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; throws std::invalid_argument when two share a time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // The index of the new key, or -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

    const std::vector<Keyframe>& keys() const noexcept { return keys_; }
    int length() const noexcept { return static_cast<int>(keys_.size()); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> keys_;
};

class ReadContext;
class WriteContext;

template <class T, class Enable>
struct FieldCodec;

template <>
struct FieldCodec<AnimationCurve, void> {
    static void Read(const nlohmann::json& value, AnimationCurve& out, ReadContext& context);
    static void Write(nlohmann::json& out, const AnimationCurve& curve, WriteContext& context);
};

}  // namespace engine
