#pragma once
// Task<T> (Task<> for no result): the result of a coroutine on the frame loop, an asynchronous
// operation that is already running when its caller gets it. Rules of the module:
//
// - A coroutine returning a Task starts at once and runs synchronously up to its first
//   suspension. An exception thrown before then is stored in the task, not thrown at the call.
// - co_await on a completed task continues at once, without suspending. Completing a task resumes
//   its awaiters synchronously, inside the call that completes it, in the order they began to
//   await. A task may be awaited any number of times; each awaiter gets the result (a copy; an
//   awaited rvalue task moves it out) or the error.
// - The coroutine frame belongs to the machinery, not to the Task: dropping every Task of a
//   running coroutine leaves it running. The frame is destroyed as soon as the coroutine
//   completes; the outcome stays in a small shared state for as long as a Task refers to it.
//   Tasks have reference semantics: copies refer to the same task.
// - An exception leaving the coroutine faults the task and is rethrown at every co_await and by
//   Result(). OperationCanceled (or a type derived from it) cancels the task instead.
// - Unobserved errors: a faulted task whose error was neither awaited nor read (Result(),
//   Exception()) is reported with ReportUncaughtError(error, ErrorSource::UnobservedTask) when its
//   last reference goes. Forget() drops a task on purpose, so a forgotten task's error is reported
//   as soon as it faults (at once when it already has). Cancellation is never reported.
// - Teardown: a suspended coroutine belongs to what it waits on. A frame wait (Delay, Yield,
//   WaitWhile, WaitUntil) belongs to the engine's TaskScheduler, an awaiter to the task it awaits.
//   When an engine shuts its scheduler down, every coroutine waiting on one of its frame waits or
//   on one of its pending TaskCompletionSources is destroyed without being resumed. Destroying a
//   coroutine that never completed abandons its task: the task reads as cancelled, and the
//   coroutines awaiting it are destroyed in turn, so whole chains go, their locals' destructors
//   run, and nothing leaks. A TaskCompletionSource whose last copy goes while its task is pending
//   abandons that task in the same way.
// - A coroutine lambda's captures live in the lambda object, not in the coroutine frame: pass what
//   the coroutine uses after its first suspension as parameters (or keep the lambda alive).
// - Single-threaded: tasks are created, awaited and completed on the engine's thread.

#include <concepts>
#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/tasks/FrameAllocator.h"
#include "engine/tasks/TaskState.h"

namespace engine {

template <class T = void>
class Task;
template <class T>
class TaskCompletionSource;

namespace detail {

// Out of line, so that each check stays one compare and branch.
[[noreturn]] void ThrowEmptyTask();
[[noreturn]] void ThrowNotCompleted();

template <class T, bool MoveResult>
class TaskAwaiter {
public:
    explicit TaskAwaiter(TaskState<T>* state) noexcept : state_(state) { state_->AddRef(); }
    TaskAwaiter(TaskAwaiter&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    TaskAwaiter& operator=(TaskAwaiter&&) = delete;
    ~TaskAwaiter() {
        if (state_ != nullptr) {
            state_->Release();
        }
    }

    bool await_ready() const noexcept { return state_->IsCompleted(); }
    void await_suspend(std::coroutine_handle<> awaiting) { state_->AddContinuation(awaiting); }
    T await_resume() {
        state_->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (MoveResult) {
                return std::move(state_->Value());
            } else {
                return state_->Value();
            }
        }
    }

private:
    // The awaiter's own reference: the awaited Task may be reassigned while its awaiter waits.
    TaskState<T>* state_;
};

struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> coroutine) noexcept {
        TaskStateBase* state = coroutine.promise().DetachState();
        coroutine.destroy();  // the frame goes before anyone is resumed
        return state->CompleteAndRelease();
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : state_(new TaskState<T>()) {}
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    // Reached with a state only when the frame is destroyed while suspended.
    ~TaskPromiseBase() {
        if (state_ != nullptr) {
            state_->Abandon();
            state_->Release();
        }
    }

    static void* operator new(std::size_t size) { return FrameAllocator::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
        FrameAllocator::Deallocate(frame, size);
    }

    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { state_->StoreError(std::current_exception()); }
    TaskState<T>* DetachState() noexcept { return std::exchange(state_, nullptr); }

protected:
    TaskState<T>* state_;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object() noexcept;
    template <class U = T>
    requires std::constructible_from<T, U&&>
    void return_value(U&& value) { this->state_->StoreValue(std::forward<U>(value)); }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept { state_->StoreSuccess(); }
};

// What Task<T> and Task<> share: a counted reference to the state.
template <class T>
class TaskHandle {
public:
    // False for a default-constructed (or moved-from) task; any other use of one is an
    // InvalidOperationException.
    bool IsValid() const noexcept { return state_ != nullptr; }
    bool IsCompleted() const { return State().IsCompleted(); }
    bool IsFaulted() const { return State().Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return State().Status() == TaskStatus::Canceled; }
    // The error of a faulted or cancelled task (null otherwise); reading it observes it.
    std::exception_ptr Exception() const { return State().Error(); }

    // Drops this reference on purpose; the coroutine runs on, and its error is reported.
    void Forget() noexcept { Reset(); }

    TaskAwaiter<T, false> operator co_await() const& { return TaskAwaiter<T, false>(&State()); }
    TaskAwaiter<T, true> operator co_await() && { return TaskAwaiter<T, true>(&State()); }

protected:
    TaskHandle() noexcept = default;
    explicit TaskHandle(TaskState<T>* adopted) noexcept : state_(adopted) {}
    TaskHandle(const TaskHandle& other) noexcept : state_(other.state_) {
        if (state_ != nullptr) {
            state_->AddRef();
        }
    }
    TaskHandle(TaskHandle&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    TaskHandle& operator=(const TaskHandle& other) noexcept {
        TaskHandle copy(other);
        std::swap(state_, copy.state_);
        return *this;
    }
    TaskHandle& operator=(TaskHandle&& other) noexcept {
        TaskHandle moved(std::move(other));
        std::swap(state_, moved.state_);
        return *this;
    }
    ~TaskHandle() { Reset(); }

    void Reset() noexcept {
        if (TaskState<T>* state = std::exchange(state_, nullptr)) {
            state->Release();
        }
    }
    TaskState<T>& State() const {
        if (state_ == nullptr) [[unlikely]] {
            ThrowEmptyTask();
        }
        return *state_;
    }

    TaskState<T>* state_ = nullptr;
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task final : public detail::TaskHandle<T> {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() noexcept = default;

    static Task FromResult(T value) {
        auto* state = new detail::TaskState<T>();
        state->StoreValue(std::move(value));
        state->Complete();
        return Task(state);
    }
    static Task FromException(std::exception_ptr error) {
        auto* state = new detail::TaskState<T>();
        state->StoreError(std::move(error));
        state->Complete();
        return Task(state);
    }

    // The result of a successful task; rethrows the error of a faulted or cancelled one, and is
    // an InvalidOperationException while the task runs. The reference is valid while the task is
    // referred to.
    const T& Result() const {
        if (!this->IsCompleted()) {
            detail::ThrowNotCompleted();
        }
        this->State().RethrowIfFailed();
        return this->State().Value();
    }

private:
    friend promise_type;
    friend class TaskCompletionSource<T>;
    explicit Task(detail::TaskState<T>* adopted) noexcept : detail::TaskHandle<T>(adopted) {}
};

template <>
class [[nodiscard]] Task<void> final : public detail::TaskHandle<void> {
public:
    using promise_type = detail::TaskPromise<void>;

    Task() noexcept = default;

    static Task CompletedTask();
    static Task FromException(std::exception_ptr error);

    // Rethrows the error of a faulted or cancelled task; an InvalidOperationException while the
    // task runs.
    void Result() const {
        if (!IsCompleted()) {
            detail::ThrowNotCompleted();
        }
        State().RethrowIfFailed();
    }

private:
    friend promise_type;
    friend class TaskCompletionSource<void>;
    explicit Task(detail::TaskState<void>* adopted) noexcept : detail::TaskHandle<void>(adopted) {}
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    this->state_->AddRef();
    return Task<T>(this->state_);
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    state_->AddRef();
    return Task<void>(state_);
}

}  // namespace detail

}  // namespace engine
