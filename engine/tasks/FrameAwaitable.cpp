/*
 * Suspends a coroutine until a frame pass finds its wait finished. Unless the token is already
 * cancelled, await_suspend() registers the wait with the scheduler, whose passes call Step() until
 * it returns false. Step() ends a wait through Resume(), which records the outcome that
 * await_resume() turns into a normal return or an exception. The scheduler keeps a plain pointer,
 * so a registered wait must stay at its address until it is resumed or abandoned.
 */
#include "engine/tasks/FrameAwaitable.h"

#include <algorithm>
#include <cassert>

#include "engine/tasks/OperationCanceled.h"

namespace engine {

namespace {
// Float frame times (0.02f is a little less than 0.02) must still add up to whole delays.
constexpr double kDelayTolerance = 1e-6;

// Taking the wait by value keeps it in this coroutine's own frame. The coroutine starts at once,
// so the wait is registered before the caller gets the task.
template <class Wait>
Task<> AwaitAsTask(Wait wait) {
    co_await wait;
}
}  // namespace

FrameAwaitable::FrameAwaitable(FrameAwaitable&& other) noexcept
    : TaskScheduler::Wait(),
      error_(std::move(other.error_)),
      awaiting_(other.awaiting_),
      token_(std::move(other.token_)),
      startFrame_(other.startFrame_),
      outcome_(other.outcome_) {
    assert(!other.registered_ && "a wait moved while it is awaited");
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
        // False continues the coroutine without suspending, and await_resume() then throws.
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

bool FrameAwaitable::Resume(Outcome outcome) {
    outcome_ = outcome;
    registered_ = false;
    // The outcome is set first because the coroutine reads it in await_resume() during the call
    // below.
    const std::coroutine_handle<> awaiting = awaiting_;
    awaiting.resume();  // may destroy *this
    return false;
}

void FrameAwaitable::Abandon() noexcept {
    registered_ = false;
    awaiting_.destroy();  // destroys *this with the frame it lives in
}

DelayAwaitable::operator Task<>() && {
    return AwaitAsTask(std::move(*this));
}

bool DelayAwaitable::Step(const TaskScheduler::Pass& pass) {
    if (Canceled()) {
        return Resume(Outcome::Canceled);
    }
    // A wait registered earlier in this frame must not count the frame's delta time.
    if (StartedIn(pass.frame)) {
        return true;
    }
    if (seconds_ >= 0.0) {
        elapsed_ += ignoreTimeScale_ ? pass.unscaledDeltaTime : pass.deltaTime;
        // Five frames of 0.02f sum to slightly less than 0.1f; without the tolerance, that delay
        // would take a sixth frame.
        if (elapsed_ + kDelayTolerance < seconds_) {
            return true;
        }
    }
    return Resume(Outcome::Done);
}

PredicateAwaitable::PredicateAwaitable(std::function<bool()> predicate, bool whileTrue,
                                       CancellationToken token)
    : FrameAwaitable(std::move(token)), predicate_(std::move(predicate)), whileTrue_(whileTrue) {
    assert(predicate_ && "a wait without a predicate");
}

PredicateAwaitable::operator Task<>() && {
    return AwaitAsTask(std::move(*this));
}

bool PredicateAwaitable::Step(const TaskScheduler::Pass&) {
    if (Canceled()) {
        return Resume(Outcome::Canceled);
    }
    // The final Resume() stays outside the try, so only an exception from the predicate is stored
    // as the wait's error.
    try {
        if (predicate_() == whileTrue_) {
            return true;
        }
    } catch (...) {
        error_ = std::current_exception();
        return Resume(Outcome::Failed);
    }
    return Resume(Outcome::Done);
}

DelayAwaitable Delay(float seconds, CancellationToken token, bool ignoreTimeScale) noexcept {
    // Clamping matters because a negative value would make Step() treat the delay as a Yield.
    return DelayAwaitable(std::max(0.0, static_cast<double>(seconds)), ignoreTimeScale,
                          std::move(token));
}

DelayAwaitable Yield(CancellationToken token) noexcept {
    return DelayAwaitable(-1.0, false, std::move(token));
}

PredicateAwaitable WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    return PredicateAwaitable(std::move(predicate), true, std::move(token));
}

PredicateAwaitable WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    return PredicateAwaitable(std::move(predicate), false, std::move(token));
}

}  // namespace engine
