#pragma once
// A sequence: tweens and callbacks placed on a timeline of its own. Internal to engine/tween.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Placement; only before the sequence's first update. A placed tween must be alive, not yet
    // updated, not in another sequence and not loop forever.
    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);
    void Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double at, std::function<void()> callback);

    // Kills the nested tweens (at any depth) that have this target; returns how many.
    int KillTargetNested(const ObjectHandle* victim, bool complete, bool safeMode);

    void Release() override;
    void Reset(bool safeMode) override;

protected:
    void CaptureStart() override {}
    void Render(std::int64_t loop, double localTime, bool safeMode) override;
    void KillNested(bool callOnKill) override;

private:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween;  // or else a callback
        std::function<void()> callback;
    };

    void Place(double at, Item item);
    bool Adopt(const std::shared_ptr<TweenCore>& tween);
    // Moves the timeline from `from` to `to`: nested tweens follow, and callbacks passed on the
    // way forward run. `from` below 0 stands for "before the start".
    void MoveTimeline(double from, double to, bool safeMode);
    // Puts every nested tween back before its start, quietly, and the timeline before 0.
    void RewindTimeline(bool safeMode);
    bool Skip(TweenCore& tween, bool safeMode);

    std::vector<Item> items_;  // by start time, then order of placement
    double end_ = 0.0;
    double lastPlaced_ = 0.0;
    std::int64_t loop_ = 0;
    double position_ = -1.0;
};

}  // namespace engine::detail
