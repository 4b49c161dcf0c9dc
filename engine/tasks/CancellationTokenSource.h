#pragma once
// The owner side of cancellation. A source has reference semantics: copies refer to the same
// source, so any copy cancels the tokens that any of them handed out.
//
// Cancel() is idempotent and runs the registered callbacks synchronously, newest first. Dispose()
// drops the callbacks without running them and unlinks a linked source from its parents; Cancel()
// on a disposed source does nothing, and its tokens stay as they were.

#include <memory>

#include "engine/tasks/CancellationToken.h"

namespace engine {

class CancellationTokenSource {
public:
    CancellationTokenSource();
    // Copies share the source; there is no moved-from state.
    CancellationTokenSource(const CancellationTokenSource&) = default;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = default;

    // A source cancelled when it is cancelled itself or when either parent token is. It is
    // cancelled at once when a parent already is.
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a,
                                                           const CancellationToken& b);

    void Cancel();
    bool IsCancellationRequested() const noexcept { return state_->IsCanceled(); }
    CancellationToken Token() const noexcept { return CancellationToken(state_); }
    void Dispose() noexcept { state_->Dispose(); }

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
