#pragma once
// The error a container throws when it cannot do what it was asked: a contract bound twice, a
// type nothing is bound to, a cycle of constructor arguments, use after disposal.

#include <stdexcept>
#include <string>

namespace engine {

class InjectionException : public std::runtime_error {
public:
    explicit InjectionException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
