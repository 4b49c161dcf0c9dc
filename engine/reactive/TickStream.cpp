/*
 * Turns a tick stream into callbacks: the update and fixed-update kinds are handed to
 * FrameStreams, while an interval runs as a wait stepped by the task scheduler. The wait adds up
 * frame time and calls back once per elapsed period. Disposing the handle stops the callbacks at
 * once, but the wait leaves the scheduler only at its next step.
 */
#include "engine/reactive/TickStream.h"

#include <cassert>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

namespace {

constexpr double kPeriodTolerance = 1e-6;  // as for Delay

// One Interval subscription: a wait of the task scheduler that keeps itself alive while it is
// registered; its handle keeps it alive for as long as the handle lives.
class IntervalWait final : public TaskScheduler::Wait {
public:
    IntervalWait(double period, std::function<void(std::int64_t)> onNext, int startFrame)
        : onNext_(std::move(onNext)), period_(period), startFrame_(startFrame) {}

    void Start(TaskScheduler& scheduler, std::shared_ptr<IntervalWait> self) {
        // Set before Add, which gets a bare reference, so the wait already owns itself when the
        // scheduler learns of it.
        self_ = std::move(self);
        scheduler.Add(*this);
    }

    void End() noexcept {
        ended_ = true;
        // A callback may dispose its own subscription. Destroying the function while it runs would
        // pull its captures from under it, so Tick releases it afterwards.
        if (!ticking_) {
            onNext_ = nullptr;
        }
    }

    bool Step(const TaskScheduler::Pass& pass) override {
        // The frame of the subscription itself adds no time and gives no tick.
        if (ended_ || pass.frame == startFrame_) {
            return ended_ ? Leave() : true;
        }
        if (period_ <= 0.0) {
            return Tick() ? true : Leave();
        }
        elapsed_ += pass.deltaTime;
        // A long frame gives several ticks and carries the rest over: with period 0.5 and a frame
        // of 1.2, two ticks run and 0.2 stays. The tolerance stops rounding in the sum from
        // delaying a tick by a frame.
        while (elapsed_ + kPeriodTolerance >= period_) {
            elapsed_ -= period_;
            if (!Tick()) {
                return Leave();
            }
        }
        return true;
    }

    void Abandon() noexcept override {
        End();
        Leave();
    }

private:
    // Returns whether the subscription goes on.
    bool Tick() {
        ticking_ = true;
        try {
            onNext_(count_++);
        } catch (...) {
            ReportUncaughtError(std::current_exception(), ErrorSource::Frame);
            ended_ = true;
        }
        ticking_ = false;
        if (ended_) {
            onNext_ = nullptr;
        }
        return !ended_;
    }

    // May destroy *this.
    bool Leave() noexcept {
        // The local holds the last self-reference until the return, so self_ is already empty if
        // the object is destroyed. Callers must touch no member afterwards.
        std::shared_ptr<IntervalWait> self = std::move(self_);
        return false;
    }

    std::function<void(std::int64_t)> onNext_;
    std::shared_ptr<IntervalWait> self_;
    double period_;
    double elapsed_ = 0.0;
    std::int64_t count_ = 0;
    int startFrame_;
    bool ended_ = false;
    bool ticking_ = false;
};

class IntervalSubscription final : public IDisposable {
public:
    explicit IntervalSubscription(std::shared_ptr<IntervalWait> wait) noexcept
        : wait_(std::move(wait)) {}
    ~IntervalSubscription() override { Dispose(); }
    void Dispose() override {
        if (wait_) {
            // The handle is emptied first, so a second or nested Dispose does nothing.
            std::exchange(wait_, nullptr)->End();
        }
    }

private:
    std::shared_ptr<IntervalWait> wait_;
};

}  // namespace

DisposablePtr TickStream::Subscribe(std::function<void(std::int64_t)> onNext) const {
    Engine* engine = Engine::TryCurrent();
    assert(engine != nullptr && "subscribing to a frame stream with no current engine");
    if (engine == nullptr || !onNext) {
        return Disposable::Empty();
    }
    if (kind_ != Kind::Interval) {
        FrameStreams* streams = engine->IsShuttingDown() ? engine->FindFacility<FrameStreams>()
                                                         : &engine->GetFacility<FrameStreams>();
        if (streams == nullptr) {
            return Disposable::Empty();
        }
        return kind_ == Kind::EveryUpdate ? streams->SubscribeUpdate(std::move(onNext))
                                          : streams->SubscribeFixedUpdate(std::move(onNext));
    }
    TaskScheduler* scheduler = TaskScheduler::ForCurrentEngine();
    if (scheduler == nullptr) {
        return Disposable::Empty();
    }
    auto wait = std::make_shared<IntervalWait>(period_, std::move(onNext), engine->FrameCount());
    wait->Start(*scheduler, wait);
    return std::make_shared<IntervalSubscription>(std::move(wait));
}

}  // namespace engine
