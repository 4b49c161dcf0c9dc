#pragma once
// A view of a CancellationTokenSource: copyable, cheap, and able only to observe and register.
// The default token (None()) can never be cancelled.

#include <functional>
#include <memory>
#include <utility>

#include "engine/tasks/CancellationState.h"
#include "engine/tasks/CancellationTokenRegistration.h"

namespace engine {

class CancellationToken {
public:
    CancellationToken() noexcept = default;
    static CancellationToken None() noexcept { return {}; }

    bool IsCancellationRequested() const noexcept {
        return state_ != nullptr && state_->IsCanceled();
    }
    bool CanBeCanceled() const noexcept { return state_ != nullptr; }
    // Throws OperationCanceled once cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // The callback runs when the source is cancelled (callbacks newest first), or at once when it
    // already was; then the registration returned is empty. A token that cannot be cancelled never
    // runs it. A source disposed before it is cancelled drops its callbacks without running them.
    CancellationTokenRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) noexcept
        : state_(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
