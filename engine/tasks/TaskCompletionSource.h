#pragma once
// TaskCompletionSource<T>: a task completed by hand. Copies refer to the same source.
//
// Set*() completes the task and resumes its awaiters synchronously, inside the call. Completing a
// task that already completed throws InvalidOperationException; TrySet*() returns false instead.
// SetException() with an OperationCanceled cancels the task, as a coroutine ending with it would.
// When the last copy of a source goes while its task is pending, or its engine's scheduler shuts
// down first, the task is abandoned: it reads as cancelled and the coroutines awaiting it are
// destroyed without being resumed (see Task.h). Set*() on an abandoned task does nothing.

#include <exception>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/tasks/OperationCanceled.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

namespace detail {

template <class T>
class SourceState final : public TaskState<T>, public TaskScheduler::PendingSource {
public:
    SourceState() {
        if (TaskScheduler* scheduler = TaskScheduler::ForCurrentEngine()) {
            scheduler->Track(*this);
        }
    }
    void AbandonAtShutdown() noexcept override {
        // Destroying the awaiters may release the last copy of the source, and with it this state.
        this->AddRef();
        this->Abandon();
        this->Release();
    }

    int sources = 1;
};

}  // namespace detail

template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(new detail::SourceState<T>()) {}
    TaskCompletionSource(const TaskCompletionSource& other) noexcept : state_(other.state_) {
        Acquire();
    }
    TaskCompletionSource& operator=(const TaskCompletionSource& other) noexcept {
        if (state_ != other.state_) {
            Drop();
            state_ = other.state_;
            Acquire();
        }
        return *this;
    }
    ~TaskCompletionSource() { Drop(); }

    engine::Task<T> Task() const noexcept {
        state_->AddRef();
        return engine::Task<T>(state_);
    }

    template <class U = T>
    requires(!std::is_void_v<T> && std::constructible_from<T, U&&>) bool TrySetResult(U&& value) {
        if (state_->IsCompleted()) {
            return false;
        }
        state_->StoreValue(std::forward<U>(value));
        Finish();
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (state_->IsCompleted()) {
            return false;
        }
        state_->StoreSuccess();
        Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (state_->IsCompleted()) {
            return false;
        }
        state_->StoreError(std::move(error));
        Finish();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

    template <class U = T>
    requires(!std::is_void_v<T> && std::constructible_from<T, U&&>) void SetResult(U&& value) {
        CheckPending();
        TrySetResult(std::forward<U>(value));
    }
    void SetResult() requires std::is_void_v<T> {
        CheckPending();
        TrySetResult();
    }
    void SetException(std::exception_ptr error) {
        CheckPending();
        TrySetException(std::move(error));
    }
    void SetCanceled() {
        CheckPending();
        TrySetCanceled();
    }

private:
    void Acquire() noexcept {
        state_->AddRef();
        ++state_->sources;
    }
    void Drop() noexcept {
        if (--state_->sources == 0 && !state_->IsCompleted()) {
            state_->StopTracking();
            state_->Abandon();
        }
        state_->Release();
    }
    void CheckPending() const {
        if (state_->IsCompleted() && !state_->IsAbandoned()) {
            throw InvalidOperationException(
                "The task of this TaskCompletionSource has already completed.");
        }
    }
    void Finish() {
        state_->StopTracking();
        // The awaiters resumed may drop every copy of this source.
        state_->AddRef();
        detail::TaskState<T>* state = state_;
        state->Complete();
        state->Release();
    }

    detail::SourceState<T>* state_;
};

}  // namespace engine
