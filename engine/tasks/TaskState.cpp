/*
 * Ends a task and settles the coroutines suspended on it. An outcome is first stored, then
 * published as the status, and only then do the waiters run, so each of them finds a completed
 * state. Abandoning is the other way out: the waiters are destroyed through a per-thread queue
 * instead of resumed.
 */
#include "engine/tasks/TaskState.h"

#include "engine/core/Errors.h"
#include "engine/tasks/OperationCanceled.h"

namespace engine::detail {

TaskStateBase::~TaskStateBase() {
    assert(continuation_ == nullptr && "a task state went away while a coroutine awaited it");
    if (status_ == TaskStatus::Faulted && !observed_) {
        try {
            ReportUncaughtError(error_, ErrorSource::UnobservedTask);
        } catch (...) {
            // A failing listener must not take the destructor down with it.
        }
    }
}

void TaskStateBase::AddContinuation(std::coroutine_handle<> continuation) {
    assert(!IsCompleted() && "awaiting a completed task must not suspend");
    if (!continuation_) {
        continuation_ = continuation;
    } else {
        moreContinuations_.push_back(continuation);
    }
}

void TaskStateBase::StoreError(std::exception_ptr error) noexcept {
    error_ = std::move(error);
    outcome_ = TaskStatus::Faulted;
    // Rethrowing is how the type behind an exception_ptr is told apart. Any type other than
    // OperationCanceled leaves the Faulted outcome set above.
    try {
        std::rethrow_exception(error_);
    } catch (const OperationCanceled&) {
        outcome_ = TaskStatus::Canceled;
    } catch (...) {
    }
}

void TaskStateBase::Publish() noexcept {
    assert(outcome_ != TaskStatus::Pending && "a task completed without an outcome");
    status_ = outcome_;
}

void TaskStateBase::Complete() {
    Publish();
    if (!continuation_) {
        return;
    }
    // Taken out of the member before resuming, because the resumed coroutine may drop the last
    // reference; nothing of this object is touched afterwards.
    const std::coroutine_handle<> first = std::exchange(continuation_, nullptr);
    if (moreContinuations_.empty()) {
        first.resume();
        return;
    }
    // Several awaiters: each holds a reference, but the last to run may drop the state.
    std::vector<std::coroutine_handle<>> rest = std::move(moreContinuations_);
    moreContinuations_.clear();
    first.resume();
    for (const std::coroutine_handle<> each : rest) {
        each.resume();
    }
}

// Moves the handles into locals before Release, which may delete this object. With waiters A, B
// and C, A and B are resumed here and C is returned for the caller to transfer to; with none, the
// no-op coroutine hands control back to whoever resumed the finished one.
std::coroutine_handle<> TaskStateBase::CompleteAndRelease() noexcept {
    Publish();
    const std::coroutine_handle<> first = std::exchange(continuation_, nullptr);
    if (moreContinuations_.empty()) {
        Release();
        return first ? first : std::noop_coroutine();
    }
    std::vector<std::coroutine_handle<>> rest = std::move(moreContinuations_);
    moreContinuations_.clear();
    Release();
    first.resume();
    for (std::size_t i = 0; i + 1 < rest.size(); ++i) {
        rest[i].resume();
    }
    return rest.back();
}

void TaskStateBase::Abandon() noexcept {
    if (IsCompleted()) {
        return;
    }
    abandoned_ = true;
    try {
        error_ = std::make_exception_ptr(
            OperationCanceled("The task was abandoned before it completed."));
    } catch (...) {
    }
    // Set before any waiter is destroyed, so that code running in their destructors sees a
    // completed task and a nested Abandon returns at once.
    status_ = outcome_ = TaskStatus::Canceled;
    if (continuation_) {
        DestroyAbandoned(std::exchange(continuation_, nullptr));
    }
    std::vector<std::coroutine_handle<>> rest = std::move(moreContinuations_);
    moreContinuations_.clear();
    for (const std::coroutine_handle<> each : rest) {
        DestroyAbandoned(each);
    }
}

void TaskStateBase::RethrowIfFailed() {
    observed_ = true;
    if (status_ == TaskStatus::Faulted || status_ == TaskStatus::Canceled) {
        std::rethrow_exception(error_);
    }
}

void DestroyAbandoned(std::coroutine_handle<> coroutine) noexcept {
    // Null unless a drain is running on this thread. If destroying A abandons the state B awaits,
    // the nested call only queues B, and the outer loop destroys it once A is gone.
    thread_local std::vector<std::coroutine_handle<>>* queue = nullptr;
    if (queue != nullptr) {
        queue->push_back(coroutine);
        return;
    }
    std::vector<std::coroutine_handle<>> pending{coroutine};
    queue = &pending;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const std::coroutine_handle<> next = pending[i];  // destroying may grow the queue
        next.destroy();
    }
    queue = nullptr;
}

}  // namespace engine::detail
