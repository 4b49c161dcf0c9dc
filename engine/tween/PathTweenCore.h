#pragma once
// A tween through a chain of offsets from the start value, one eased segment after another:
// punches and shakes. Internal to engine/tween.

#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

class PathTweenCore final : public TweenCore {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    struct Segment {
        float duration;  // seconds
        Vector3 offset;  // from the start value, where the segment ends
    };

    // The tween lasts as long as its segments together; its own ease is linear.
    PathTweenCore(Getter getter, Setter setter, std::vector<Segment> segments, Ease segmentEase);

protected:
    void CaptureStart() override;
    void Render(std::int64_t loop, double localTime, bool safeMode) override;
    void Release() override;

private:
    Getter getter_;
    Setter setter_;
    std::vector<Segment> segments_;
    Ease segmentEase_;
    Vector3 from_;
};

}  // namespace engine::detail
