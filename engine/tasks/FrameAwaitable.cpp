#include "engine/tasks/FrameAwaitable.h"

#include <algorithm>
#include <cassert>

#include "engine/tasks/OperationCanceled.h"

namespace engine {

namespace {
// Float frame times (0.02f is a little less than 0.02) must still add up to whole delays.
constexpr double kDelayTolerance = 1e-6;

Task<> AwaitAsTask(FrameAwaitable wait) {
    co_await wait;
}
}  // namespace

FrameAwaitable::FrameAwaitable(FrameAwaitable&& other) noexcept
    : awaiting_(other.awaiting_),
      token_(std::move(other.token_)),
      predicate_(std::move(other.predicate_)),
      error_(std::move(other.error_)),
      elapsed_(other.elapsed_),
      seconds_(other.seconds_),
      startFrame_(other.startFrame_),
      kind_(other.kind_),
      outcome_(other.outcome_),
      ignoreTimeScale_(other.ignoreTimeScale_) {
    assert(!other.registered_ && "a wait moved while it is awaited");
}

FrameAwaitable FrameAwaitable::Delay(float seconds, CancellationToken token,
                                     bool ignoreTimeScale) noexcept {
    FrameAwaitable wait(Kind::Delay, std::move(token));
    wait.seconds_ = std::max(0.0, static_cast<double>(seconds));
    wait.ignoreTimeScale_ = ignoreTimeScale;
    return wait;
}

FrameAwaitable FrameAwaitable::Until(std::function<bool()> predicate, bool whileTrue,
                                     CancellationToken token) {
    assert(predicate && "a wait without a predicate");
    FrameAwaitable wait(whileTrue ? Kind::WaitWhile : Kind::WaitUntil, std::move(token));
    wait.predicate_ = std::move(predicate);
    return wait;
}

bool FrameAwaitable::await_ready() noexcept {
    if (token_.IsCancellationRequested()) {
        outcome_ = Outcome::Canceled;
        return true;
    }
    return false;
}

bool FrameAwaitable::await_suspend(std::coroutine_handle<> awaiting) {
    TaskScheduler* scheduler = TaskScheduler::ForCurrentEngine();
    if (scheduler == nullptr) {
        outcome_ = Outcome::Canceled;  // nothing would ever resume it
        return false;
    }
    awaiting_ = awaiting;
    startFrame_ = scheduler->Owner().FrameCount();
    registered_ = true;
    scheduler->Add(*this);
    return true;
}

void FrameAwaitable::await_resume() const {
    switch (outcome_) {
        case Outcome::Canceled:
            throw OperationCanceled();
        case Outcome::Failed:
            std::rethrow_exception(error_);
        case Outcome::Pending:
        case Outcome::Done:
            break;
    }
}

FrameAwaitable::operator Task<>() && {
    return AwaitAsTask(std::move(*this));
}

bool FrameAwaitable::Resume(Outcome outcome) {
    outcome_ = outcome;
    registered_ = false;
    const std::coroutine_handle<> awaiting = awaiting_;
    awaiting.resume();  // may destroy *this
    return false;
}

bool FrameAwaitable::Step(const TaskScheduler::Pass& pass) {
    if (token_.IsCancellationRequested()) {
        return Resume(Outcome::Canceled);
    }
    switch (kind_) {
        case Kind::Delay:
            if (pass.frame == startFrame_) {
                return true;
            }
            elapsed_ += ignoreTimeScale_ ? pass.unscaledDeltaTime : pass.deltaTime;
            if (elapsed_ + kDelayTolerance < seconds_) {
                return true;
            }
            break;
        case Kind::Yield:
            if (pass.frame == startFrame_) {
                return true;
            }
            break;
        case Kind::WaitWhile:
        case Kind::WaitUntil:
            try {
                if (predicate_() == (kind_ == Kind::WaitWhile)) {
                    return true;
                }
            } catch (...) {
                error_ = std::current_exception();
                return Resume(Outcome::Failed);
            }
            break;
    }
    return Resume(Outcome::Done);
}

void FrameAwaitable::Abandon() noexcept {
    registered_ = false;
    awaiting_.destroy();  // destroys *this with the frame it lives in
}

FrameAwaitable Delay(float seconds, CancellationToken token, bool ignoreTimeScale) noexcept {
    return FrameAwaitable::Delay(seconds, std::move(token), ignoreTimeScale);
}

FrameAwaitable Yield(CancellationToken token) noexcept {
    return FrameAwaitable(FrameAwaitable::Kind::Yield, std::move(token));
}

FrameAwaitable WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    return FrameAwaitable::Until(std::move(predicate), true, std::move(token));
}

FrameAwaitable WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    return FrameAwaitable::Until(std::move(predicate), false, std::move(token));
}

}  // namespace engine
