/*
 * Lets holders of a token poll for cancellation, throw on it or register a callback with the
 * shared state.
 */
#include "engine/tasks/CancellationToken.h"

#include "engine/tasks/OperationCanceled.h"

namespace engine {

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceled();
    }
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    // Disposal is tested before cancellation, so a source cancelled and then disposed runs no new
    // callback.
    if (state_ == nullptr || state_->IsDisposed() || !callback) {
        return {};
    }
    if (state_->IsCanceled()) {
        callback();
        return {};
    }
    return CancellationTokenRegistration(state_, state_->AddCallback(std::move(callback)));
}

}  // namespace engine
