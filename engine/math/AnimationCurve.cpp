/*
 * Evaluates keyed curves and converts them to and from JSON. The constructor and AddKey both keep
 * the keys strictly ascending in time, and Evaluate relies on that for its binary search and for
 * dividing by the distance between neighbours. Evaluate first brings the time into the keyed span
 * through the wrap mode of the side it left, then hands the two surrounding keys to Hermite.
 * Reading goes through AddKey, so curves from files obey the same order.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Reflection.h"

namespace engine {

namespace {

// Compares times only. The sort and the search in AddKey share it, so both agree on where a key
// belongs.
bool TimeBefore(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float PositiveModulo(float value, float modulus) {
    // fmod keeps the sign of its first argument: -0.5 with modulus 2 gives -0.5, which is shifted
    // to 1.5.
    const float rest = std::fmod(value, modulus);
    return rest < 0.0f ? rest + modulus : rest;
}

// time moved into [start, start + span] by a repeating wrap mode (span > 0).
float Wrap(float time, float start, float span, WrapMode mode) {
    if (mode == WrapMode::Loop) {
        return start + PositiveModulo(time - start, span);
    }
    // One full back-and-forth takes two spans, and its second half is mirrored. With start 0 and
    // span 2, time 3 gives 4 - 3 = 1.
    const float doubled = PositiveModulo(time - start, 2.0f * span);
    return start + (doubled <= span ? doubled : 2.0f * span - doubled);
}

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    // This must come before the blend: an infinite slope times a zero weight would give NaN at the
    // first key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) {
        return a.value;
    }
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. From
    // key (0, 0) with out tangent 2 to key (2, 1) with in tangent 0, time 1 gives 0.125 * 2 * 2 +
    // 0.5 * 1 = 1.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// Used for both reading and writing. A mode without a row here cannot be read and would be written
// as "Clamp".
constexpr std::pair<const char*, WrapMode> kWrapModes[] = {
    {"Clamp", WrapMode::Clamp}, {"Loop", WrapMode::Loop}, {"PingPong", WrapMode::PingPong}};

WrapMode ReadWrapMode(const nlohmann::json& value, ReadContext& context) {
    if (value.is_string()) {
        for (const auto& [name, mode] : kWrapModes) {
            if (value.get<std::string>() == name) {
                return mode;
            }
        }
    }
    detail::FailType(context, value, "a wrap mode (\"Clamp\", \"Loop\" or \"PingPong\")");
}

const char* WrapModeName(WrapMode mode) {
    for (const auto& [name, value] : kWrapModes) {
        if (value == mode) {
            return name;
        }
    }
    return "Clamp";
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Sorting puts equal times next to each other, so comparing neighbours is enough to find a
    // duplicate.
    std::stable_sort(keys_.begin(), keys_.end(), TimeBefore);
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        if (keys_[i].time == keys_[i - 1].time) {
            throw std::invalid_argument("AnimationCurve: two keys at time " +
                                        std::to_string(keys_[i].time));
        }
    }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // Equal times would divide by zero below; the result is a single key, and valueEnd is dropped.
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    }
    // With this slope on both facing tangents the cubic reduces to a line: (0, 1) to (2, 5) has
    // slope 2 and gives 3 at time 1.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key that is not earlier, the only one that can share the new key's time.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, TimeBefore);
    if (at != keys_.end() && at->time == key.time) {
        return -1;
    }
    // Taken before the insert, which may invalidate the iterator.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
    // Comparisons with NaN are false, so it would pass the range checks and make the search below
    // return end().
    if (std::isnan(time)) {
        return time;
    }
    if (keys_.empty()) {
        return 0.0f;
    }
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (keys_.size() == 1) {
        return first.value;
    }
    const float span = last.time - first.time;
    if (time < first.time) {
        if (preWrapMode == WrapMode::Clamp) {
            return first.value;
        }
        time = Wrap(time, first.time, span, preWrapMode);
    } else if (time > last.time) {
        if (postWrapMode == WrapMode::Clamp) {
            return last.value;
        }
        time = Wrap(time, first.time, span, postWrapMode);
    }
    // Guarantees a later key for the search below. It also makes Loop return the last value at the
    // end of the first pass: over 0..2, time 2 gives the last key's value, but time 4 wraps to 0
    // and gives the first's.
    if (time >= last.time) {
        return last.value;
    }
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    // Keeps next - 1 inside the keys.
    if (next == keys_.begin()) {
        ++next;
    }
    return Hermite(*(next - 1), *next, time);
}

void FieldCodec<AnimationCurve, void>::Read(const nlohmann::json& value, AnimationCurve& out,
                                            ReadContext& context) {
    if (!value.is_object()) {
        detail::FailType(context, value,
                         "a curve {\"keys\": [...], \"preWrapMode\": ..., \"postWrapMode\": ...}");
    }
    AnimationCurve curve;
    for (const auto& [name, field] : value.items()) {
        ScopedReadPath at(context, name);
        if (name == "preWrapMode") {
            curve.preWrapMode = ReadWrapMode(field, context);
        } else if (name == "postWrapMode") {
            curve.postWrapMode = ReadWrapMode(field, context);
        } else if (name != "keys") {
            context.Fail("unknown key '" + name + "' of a curve");
        }
    }
    if (value.contains("keys")) {
        ScopedReadPath at(context, "keys");
        const nlohmann::json& keys = value["keys"];
        if (!keys.is_array()) {
            detail::FailType(context, keys, "an array of keys");
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ScopedReadPath item(context, std::to_string(i));
            const nlohmann::json& key = keys[i];
            if (!key.is_object() || !key.contains("time") || !key.contains("value")) {
                detail::FailType(
                    context, key,
                    "a key {\"time\": t, \"value\": v, \"inTangent\": a, \"outTangent\": b}");
            }
            Keyframe keyframe;
            for (const auto& [name, number] : key.items()) {
                ScopedReadPath fieldAt(context, name);
                // Fields that are absent keep the Keyframe default of 0.
                float* target = name == "time"         ? &keyframe.time
                                : name == "value"      ? &keyframe.value
                                : name == "inTangent"  ? &keyframe.inTangent
                                : name == "outTangent" ? &keyframe.outTangent
                                                       : nullptr;
                if (target == nullptr) {
                    context.Fail("unknown key '" + name + "' of a curve key");
                }
                *target = detail::ReadFloat(number, context);
            }
            // AddKey inserts at the sorted place, which is why the file may list keys in any
            // order.
            if (curve.AddKey(keyframe) < 0) {
                context.Fail("two keys at time " + std::to_string(keyframe.time));
            }
        }
    }
    // out is assigned only once the whole object has been read.
    out = std::move(curve);
}

void FieldCodec<AnimationCurve, void>::Write(nlohmann::json& out, const AnimationCurve& curve,
                                             WriteContext&) {
    // Tangents and wrap modes are written even when they hold their defaults.
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& key : curve.keys()) {
        keys.push_back({{"time", key.time},
                        {"value", key.value},
                        {"inTangent", key.inTangent},
                        {"outTangent", key.outTangent}});
    }
    out = {{"keys", std::move(keys)},
           {"preWrapMode", WrapModeName(curve.preWrapMode)},
           {"postWrapMode", WrapModeName(curve.postWrapMode)}};
}

}  // namespace engine
