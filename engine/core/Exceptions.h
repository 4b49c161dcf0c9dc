#pragma once
// The engine's exception types, named as the game's code names them. A message keeps what it
// quotes (an object's name, a key) whole: its control characters are held escaped
// (EscapeControlCharacters, engine/core/Log.h), so that a NUL does not end what() there.

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {

class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message)
        : std::invalid_argument(EscapeControlCharacters(message)) {}
};

// An argument outside its allowed values; ParamName() names the parameter.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeException(std::string paramName, const std::string& message = {})
        : std::out_of_range(EscapeControlCharacters(
              message.empty()
                  ? "Specified argument was out of the range of valid values. (Parameter '" +
                        paramName + "')"
                  : message)),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return paramName_; }

private:
    std::string paramName_;
};

class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message)
        : std::logic_error(EscapeControlCharacters(message)) {}
};

class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& message)
        : std::logic_error(EscapeControlCharacters(message)) {}
};

namespace detail {
// Out of line, for checks on hot paths: an ArgumentOutOfRangeException("index") saying that
// `index` is outside 0..count-1 of `what`.
[[noreturn]] void ThrowIndexOutOfRange(const char* what, int index, int count);
}  // namespace detail

}  // namespace engine
