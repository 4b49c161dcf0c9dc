/*
 * Awaits the tasks one by one in list order and holds errors back until the last has ended. A
 * fault wins over a cancellation, even one met earlier in the list.
 */
#include "engine/tasks/WhenAll.h"

namespace engine {

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr fault;
    std::exception_ptr cancellation;
    for (Task<>& task : tasks) {
        try {
            co_await task;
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
}

}  // namespace engine
