#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace CodeBase {

// An error raised while a tree was ticked. Path() names the node classes from the outermost node
// ticked down to the node whose tick raised the error ("RootNode > SequenceNode > WaitNode");
// Reason() is the original error's message.
class BehaviorTreeNodeException : public std::runtime_error {
public:
    BehaviorTreeNodeException(std::string_view node, std::string reason)
        : std::runtime_error(reason), _path(node), _reason(std::move(reason)) {
        Compose();
    }

    const std::string& Path() const noexcept { return _path; }
    const std::string& Reason() const noexcept { return _reason; }
    const char* what() const noexcept override { return _message.c_str(); }

    // Called by each enclosing node as the error travels up.
    void AddParent(std::string_view node) {
        _path = std::string(node) + " > " + _path;
        Compose();
    }

private:
    void Compose() { _message = _path + ": " + _reason; }

    std::string _path;
    std::string _reason;
    std::string _message;
};

}  // namespace CodeBase
