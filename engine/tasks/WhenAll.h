#pragma once
// WhenAll: a task that completes once every task given has completed, never earlier, even when one
// fails. It then fails with the error of the first faulted task (in the order given), or else is
// cancelled when any was cancelled, or else succeeds (with the results in the order given). An
// empty list completes at once.

#include <exception>
#include <vector>

#include "engine/tasks/OperationCanceled.h"
#include "engine/tasks/Task.h"

namespace engine {

Task<> WhenAll(std::vector<Task<>> tasks);

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    std::exception_ptr fault;
    std::exception_ptr cancellation;
    for (Task<T>& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (const OperationCanceled&) {
            if (!cancellation) {
                cancellation = std::current_exception();
            }
        } catch (...) {
            if (!fault) {
                fault = std::current_exception();
            }
        }
    }
    if (fault) {
        std::rethrow_exception(fault);
    }
    if (cancellation) {
        std::rethrow_exception(cancellation);
    }
    co_return results;
}

}  // namespace engine
