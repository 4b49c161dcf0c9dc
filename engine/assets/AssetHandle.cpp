/*
 * Callers waiting on a load share one list of callbacks. OnCompleted and WaitAsync add to it while
 * the load runs and Finish empties it, so the asset or error must be set before Finish is called.
 */
#include "engine/assets/AssetHandle.h"

#include "engine/core/Errors.h"
#include "engine/core/Exceptions.h"
#include "engine/tasks/TaskCompletionSource.h"

namespace engine {

void AssetLoadState::Finish() {
    done = true;
    // Moved out after done is set, so a callback that calls OnCompleted runs its own at once and
    // leaves this loop's vector alone.
    auto callbacks = std::move(waiting);
    waiting.clear();
    for (auto& callback : callbacks) {
        CallGuarded(callback);
    }
}

const std::string& AssetHandle::Key() const {
    static const std::string empty;
    return state_ ? state_->key : empty;
}

void AssetHandle::OnCompleted(std::function<void()> callback) const {
    if (!state_) {
        return;
    }
    if (state_->done) {
        callback();
    } else {
        state_->waiting.push_back(std::move(callback));
    }
}

Task<std::shared_ptr<Object>> AssetHandle::WaitAsync() const {
    // The coroutine's own share keeps the state alive if the handle goes away before it resumes.
    std::shared_ptr<AssetLoadState> state = state_;
    if (!state) {
        throw InvalidOperationException("AssetHandle: waiting on an empty handle");
    }
    if (!state->done) {
        TaskCompletionSource<void> done;
        state->waiting.push_back([done]() mutable { done.TrySetResult(); });
        co_await done.Task();
    }
    if (state->error) {
        std::rethrow_exception(state->error);
    }
    co_return state->asset;
}

}  // namespace engine
