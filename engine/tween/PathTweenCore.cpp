/*
 * Plays a chain of offsets around a start value captured once. Each render turns the eased
 * fraction back into seconds, walks the segments to find the one holding that time, and sets the
 * start value plus the offset interpolated within it.
 */
#include "engine/tween/PathTweenCore.h"

#include <utility>

namespace engine::detail {

PathTweenCore::PathTweenCore(Getter getter, Setter setter, std::vector<Segment> segments,
                             Ease segmentEase)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      segments_(std::move(segments)),
      segmentEase_(segmentEase) {
    ease = Ease::Linear;
    float total = 0.0f;
    for (const Segment& segment : segments_) {
        total += segment.duration;
    }
    duration = total;
}

void PathTweenCore::CaptureStart() {
    from_ = getter_();
}

void PathTweenCore::Render(std::int64_t, double localTime, bool) {
    if (segments_.empty()) {
        setter_(from_);
        return;
    }
    const double time = static_cast<double>(EasedFraction(localTime)) * duration;
    double segmentStart = 0.0;
    Vector3 previous = Vector3::Zero();
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const Segment& segment = segments_[i];
        const double segmentEnd = segmentStart + segment.duration;
        // The last segment also takes a time at or past its end, so rounding in the summed
        // durations cannot leave the value unset.
        if (time < segmentEnd || i + 1 == segments_.size()) {
            const double u =
                segment.duration > 0.0f ? (time - segmentStart) / segment.duration : 1.0;
            const float t = EvaluateEase(segmentEase_, static_cast<float>(u));
            setter_(from_ + Vector3::LerpUnclamped(previous, segment.offset, t));
            return;
        }
        previous = segment.offset;
        segmentStart = segmentEnd;
    }
}

void PathTweenCore::Release() {
    TweenCore::Release();
    // Dropping the functions also frees whatever they captured.
    getter_ = nullptr;
    setter_ = nullptr;
}

}  // namespace engine::detail
