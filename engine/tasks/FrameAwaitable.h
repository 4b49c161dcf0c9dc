#pragma once
// Waits on the frame loop: Delay, Yield, WaitWhile and WaitUntil. Each returns an awaitable,
// awaited at once (co_await Delay(0.5f)) or turned into a Task<> where a task is needed (stored,
// passed to WhenAll, forgotten). The engine's TaskScheduler resumes them in the Tasks slot of the
// update phase, in registration order. Their timing is the frame loop's contract:
//
// - Delay(seconds) never completes in the frame in which it starts. From the next frame on, each
//   frame adds its delta time (the unscaled one when ignoring the time scale) and the delay
//   completes in the first frame at which the sum reaches `seconds` less 1e-6 s, so that float
//   frame times such as 0.02 add up as expected. Delay(0) completes in the next frame's update;
//   Delay(0.5) at a steady 60 frames per second in the 30th frame after its start. A negative
//   delay counts as 0.
// - Yield() resumes in the next frame's update.
// - WaitWhile(p) / WaitUntil(p) never test synchronously: they test p once per update phase, the
//   first time in the first pass after they were registered, and resume in the pass in which p is
//   false / true. An exception thrown by p ends the wait with that exception.
// - A cancelled token ends any of them the next time the scheduler looks at it, with
//   OperationCanceled; one already cancelled when the wait is awaited ends at once, without
//   suspending.
// - Awaited with no current engine, or once its engine's scheduler has shut down, a wait ends at
//   once with OperationCanceled: there is no frame loop left to resume it.
//
// A wait is awaited once; it must not be moved while it is being awaited.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

// What every frame wait shares: the suspended coroutine, its token and its outcome.
class FrameAwaitable : protected TaskScheduler::Wait {
public:
    FrameAwaitable(FrameAwaitable&& other) noexcept;
    FrameAwaitable& operator=(FrameAwaitable&&) = delete;

    bool await_ready() noexcept;
    bool await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const;

protected:
    enum class Outcome : std::uint8_t { Pending, Done, Canceled, Failed };

    explicit FrameAwaitable(CancellationToken token) noexcept : token_(std::move(token)) {}
    ~FrameAwaitable() = default;

    // Resumes the coroutine; returns false for Step() to return. *this may be gone afterwards.
    bool Resume(Outcome outcome);
    bool StartedIn(int frame) const noexcept { return frame == startFrame_; }
    bool Canceled() const noexcept { return token_.IsCancellationRequested(); }

    std::exception_ptr error_;  // of a failed wait; only a predicate wait fails

private:
    void Abandon() noexcept override;

    std::coroutine_handle<> awaiting_;
    CancellationToken token_;
    int startFrame_ = 0;
    Outcome outcome_ = Outcome::Pending;
    bool registered_ = false;
};

// Delay and Yield.
class [[nodiscard]] DelayAwaitable final : public FrameAwaitable {
public:
    // seconds < 0: a Yield.
    DelayAwaitable(double seconds, bool ignoreTimeScale, CancellationToken token) noexcept
        : FrameAwaitable(std::move(token)), seconds_(seconds), ignoreTimeScale_(ignoreTimeScale) {}
    DelayAwaitable(DelayAwaitable&&) noexcept = default;

    // A task that completes when this wait does.
    operator Task<>() &&;  // NOLINT(google-explicit-constructor): Task<> t = Delay(1.0f) reads as
                           // intended

private:
    bool Step(const TaskScheduler::Pass& pass) override;

    double seconds_;
    double elapsed_ = 0.0;
    bool ignoreTimeScale_;
};

// WaitWhile and WaitUntil.
class [[nodiscard]] PredicateAwaitable final : public FrameAwaitable {
public:
    PredicateAwaitable(std::function<bool()> predicate, bool whileTrue, CancellationToken token);
    PredicateAwaitable(PredicateAwaitable&&) noexcept = default;

    operator Task<>() &&;  // NOLINT(google-explicit-constructor)

private:
    bool Step(const TaskScheduler::Pass& pass) override;

    std::function<bool()> predicate_;
    bool whileTrue_;
};

DelayAwaitable Delay(float seconds, CancellationToken token = {},
                     bool ignoreTimeScale = false) noexcept;
DelayAwaitable Yield(CancellationToken token = {}) noexcept;
PredicateAwaitable WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
PredicateAwaitable WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

}  // namespace engine
