/*
 * Unregisters a callback through a weak reference, doing nothing if the state is gone.
 */
#include "engine/tasks/CancellationTokenRegistration.h"

#include "engine/tasks/CancellationState.h"

namespace engine {

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        // Unregisters the callback held so far, whose id is about to be overwritten.
        Dispose();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void CancellationTokenRegistration::Dispose() noexcept {
    if (id_ != 0) {
        if (auto state = state_.lock()) {
            state->RemoveCallback(id_);
        }
        id_ = 0;
    }
    state_.reset();
}

}  // namespace engine
