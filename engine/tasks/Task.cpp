#include "engine/tasks/Task.h"

namespace engine {

Task<void> Task<void>::CompletedTask() {
    auto* state = new detail::TaskState<void>();
    state->StoreSuccess();
    state->Complete();
    return Task(state);
}

Task<void> Task<void>::FromException(std::exception_ptr error) {
    auto* state = new detail::TaskState<void>();
    state->StoreError(std::move(error));
    state->Complete();
    return Task(state);
}

}  // namespace engine
