#include "engine/tasks/CancellationTokenSource.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource()
    : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const CancellationToken& a, const CancellationToken& b) {
    CancellationTokenSource linked;
    // The parents hold the linked state weakly: it goes when its last source and token go.
    const std::weak_ptr<detail::CancellationState> weak = linked.state_;
    for (const CancellationToken* parent : {&a, &b}) {
        if (linked.IsCancellationRequested()) {
            break;
        }
        linked.state_->AddLink(parent->Register([weak] {
            if (auto state = weak.lock()) {
                state->Cancel();
            }
        }));
    }
    return linked;
}

void CancellationTokenSource::Cancel() {
    state_->Cancel();
}

}  // namespace engine
