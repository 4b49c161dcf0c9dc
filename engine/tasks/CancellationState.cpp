/*
 * Holds the cancelled and disposed flags, the pending callbacks and the links to parent sources.
 * Cancel runs the callbacks; Dispose drops them, and whichever comes first makes a later Cancel do
 * nothing. Nothing here locks, so calls must not overlap across threads.
 */
#include "engine/tasks/CancellationState.h"

#include <exception>

namespace engine::detail {

void CancellationState::Cancel() {
    if (canceled_ || disposed_) {
        return;
    }
    // Set before the callbacks run, so a nested Cancel returns at once.
    canceled_ = true;
    std::exception_ptr firstError;
    // A callback may unregister others that have not run yet, so take them one at a time.
    while (!callbacks_.empty()) {
        std::function<void()> callback = std::move(callbacks_.back().second);
        callbacks_.pop_back();
        try {
            callback();
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    links_.clear();
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

void CancellationState::Dispose() noexcept {
    disposed_ = true;
    callbacks_.clear();
    links_.clear();
}

std::uint64_t CancellationState::AddCallback(std::function<void()> callback) {
    const std::uint64_t id = nextId_++;
    callbacks_.emplace_back(id, std::move(callback));
    return id;
}

// An unknown id is ignored, as when the callback has already run.
void CancellationState::RemoveCallback(std::uint64_t id) noexcept {
    for (auto it = callbacks_.begin(); it != callbacks_.end(); ++it) {
        if (it->first == id) {
            callbacks_.erase(it);
            return;
        }
    }
}

}  // namespace engine::detail
