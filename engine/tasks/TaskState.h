#pragma once
// The shared, reference-counted state of one task: its outcome and the coroutines awaiting it.
// Internal to engine/tasks; Task<T>, its promise and TaskCompletionSource<T> are its only users.
//
// Ownership: a suspended coroutine belongs to what it waits on. A state owns the coroutines that
// await it (its continuations) until it resumes them; when the state is abandoned (its producer
// is destroyed before completing) it destroys them instead, and so on up every chain.

#include <cassert>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "engine/tasks/FrameAllocator.h"

namespace engine::detail {

enum class TaskStatus : std::uint8_t { Pending, Succeeded, Faulted, Canceled };

class TaskStateBase {
public:
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    static void* operator new(std::size_t size) { return FrameAllocator::Allocate(size); }
    static void operator delete(void* state, std::size_t size) noexcept {
        FrameAllocator::Deallocate(state, size);
    }

    void AddRef() noexcept { ++refs_; }
    void Release() noexcept {
        if (--refs_ == 0) {
            delete this;
        }
    }

    TaskStatus Status() const noexcept { return status_; }
    bool IsCompleted() const noexcept { return status_ != TaskStatus::Pending; }
    bool IsAbandoned() const noexcept { return abandoned_; }

    // Pre: pending. Continuations are resumed in the order they were added.
    void AddContinuation(std::coroutine_handle<> continuation);

    // Records that the task ends successfully (its value, if any, stored by TaskState<T>).
    void StoreSuccess() noexcept { outcome_ = TaskStatus::Succeeded; }
    // Records the error the task ends with; OperationCanceled (or a type derived from it) makes
    // the task cancelled rather than faulted. Completion itself is a separate step.
    void StoreError(std::exception_ptr error) noexcept;

    // Publishes the outcome stored so far (a value, or an error) and resumes the continuations.
    void Complete();
    // The same for a coroutine's final suspension: the last continuation is returned to be
    // transferred to instead of resumed, so long chains of completions do not deepen the stack.
    // Drops the caller's reference first; the continuations hold their own.
    std::coroutine_handle<> CompleteAndRelease() noexcept;

    // The producer is gone for good: the task is cancelled, and its continuations are destroyed
    // without being resumed.
    void Abandon() noexcept;

    // Marks the outcome as seen (an awaiter, or a reader of the error) and rethrows the error of a
    // faulted or cancelled task.
    void RethrowIfFailed();
    std::exception_ptr Error() noexcept {
        observed_ = true;
        return error_;
    }

protected:
    TaskStateBase() noexcept = default;
    // A faulted outcome that nobody observed is reported as an unobserved task error here.
    virtual ~TaskStateBase();

private:
    void Publish() noexcept;

    std::int32_t refs_ = 1;
    TaskStatus status_ = TaskStatus::Pending;
    TaskStatus outcome_ = TaskStatus::Pending;  // stored, not yet published
    bool observed_ = false;
    bool abandoned_ = false;
    std::exception_ptr error_;
    std::coroutine_handle<> continuation_;
    std::vector<std::coroutine_handle<>> moreContinuations_;  // a second awaiter and later ones
};

template <class T>
class TaskState : public TaskStateBase {
public:
    template <class U>
    void StoreValue(U&& value) {
        value_.emplace(std::forward<U>(value));
        StoreSuccess();
    }
    // Pre: completed successfully.
    T& Value() noexcept {
        assert(value_.has_value() && "the task has no result");
        return *value_;
    }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {};

// Destroys suspended coroutines that will never be resumed. Destroying one can abandon further
// states and so destroy more coroutines; they are queued, so the depth of a chain does not
// deepen the stack.
void DestroyAbandoned(std::coroutine_handle<> coroutine) noexcept;

}  // namespace engine::detail
