/*
 * Holds the throwing helpers for misused tasks and the factories for void tasks that are complete
 * from the start.
 */
#include "engine/tasks/Task.h"

#include "engine/core/Exceptions.h"

namespace engine {

void detail::ThrowEmptyTask() {
    throw InvalidOperationException("Task: use of an empty task (default-made or moved from)");
}

void detail::ThrowNotCompleted() {
    throw InvalidOperationException("Task::Result: the task has not completed");
}

Task<void> Task<void>::CompletedTask() {
    auto* state = new detail::TaskState<void>();
    state->StoreSuccess();
    // The outcome must be stored before completion; the returned Task then adopts the state
    // without another AddRef().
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
