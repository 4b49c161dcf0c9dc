#pragma once
// Waits on the frame loop: Delay, Yield, WaitWhile and WaitUntil. Each returns a FrameAwaitable,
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
// A FrameAwaitable is awaited once; it must not be moved while it is being awaited.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

class [[nodiscard]] FrameAwaitable final : private TaskScheduler::Wait {
public:
    enum class Kind : std::uint8_t { Delay, Yield, WaitWhile, WaitUntil };

    FrameAwaitable(Kind kind, CancellationToken token) noexcept
        : token_(std::move(token)), kind_(kind) {}
    FrameAwaitable(FrameAwaitable&& other) noexcept;
    FrameAwaitable& operator=(FrameAwaitable&&) = delete;
    ~FrameAwaitable() = default;

    static FrameAwaitable Delay(float seconds, CancellationToken token,
                                bool ignoreTimeScale) noexcept;
    static FrameAwaitable Until(std::function<bool()> predicate, bool whileTrue,
                                CancellationToken token);

    bool await_ready() noexcept;
    bool await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const;

    // A task that completes when this wait does.
    operator Task<>() &&;  // NOLINT(google-explicit-constructor): Task<> t = Delay(1.0f) reads as
                           // intended

private:
    enum class Outcome : std::uint8_t { Pending, Done, Canceled, Failed };

    bool Step(const TaskScheduler::Pass& pass) override;
    void Abandon() noexcept override;
    bool Resume(Outcome outcome);

    std::coroutine_handle<> awaiting_;
    CancellationToken token_;
    std::function<bool()> predicate_;
    std::exception_ptr error_;
    double elapsed_ = 0.0;
    double seconds_ = 0.0;
    int startFrame_ = 0;
    Kind kind_;
    Outcome outcome_ = Outcome::Pending;
    bool ignoreTimeScale_ = false;
    bool registered_ = false;
};

FrameAwaitable Delay(float seconds, CancellationToken token = {},
                     bool ignoreTimeScale = false) noexcept;
FrameAwaitable Yield(CancellationToken token = {}) noexcept;
FrameAwaitable WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
FrameAwaitable WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

}  // namespace engine
