#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content problem: a file that does not parse, an unknown type or field, a value of the wrong
// kind, a reference that does not resolve. The message names the file, the place and the problem.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
