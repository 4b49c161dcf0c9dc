#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// A content problem: a file that does not parse, an unknown type or field, a value of the wrong
// kind, a reference that does not resolve. The message names the file, the place and the problem.
// What it quotes from content is kept whole: its control characters are held escaped
// (EscapeControlCharacters, engine/core/Log.h), so that a NUL in a quoted string does not end
// what() there.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message)
        : std::runtime_error(EscapeControlCharacters(message)) {}
};

}  // namespace engine
