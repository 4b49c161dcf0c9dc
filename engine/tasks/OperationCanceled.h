#pragma once
// Raised by an awaited task or wait whose cancellation token was cancelled. A coroutine that ends
// with it is cancelled rather than faulted, and the unobserved-error report leaves it out.

#include <stdexcept>
#include <string>

namespace engine {

class OperationCanceled : public std::runtime_error {
public:
    explicit OperationCanceled(const std::string& message = "The operation was canceled.")
        : std::runtime_error(message) {}
};

}  // namespace engine
