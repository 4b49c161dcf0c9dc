#pragma once
// The simple name of a type: its unqualified class name without namespaces or template
// arguments ("WindowService" for CodeBase::WindowService), the same everywhere it is asked for.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

namespace detail {

template <class T>
constexpr std::string_view RawTypeName() noexcept {
    return __PRETTY_FUNCTION__;
}

// Cuts the type out of the compiler's function signature; GCC and Clang both write "T = <type>".
constexpr std::string_view ExtractQualifiedName(std::string_view raw) noexcept {
    const std::size_t start = raw.find("T = ") + 4;
    std::size_t end = raw.find_first_of(";]", start);
    if (end == std::string_view::npos) {
        end = raw.size();
    }
    return raw.substr(start, end - start);
}

constexpr std::string_view SimplifyName(std::string_view name) noexcept {
    // Drop template arguments, then every enclosing scope.
    const std::size_t angle = name.find('<');
    if (angle != std::string_view::npos) {
        name = name.substr(0, angle);
    }
    const std::size_t space = name.rfind(' ');  // "class X", "struct X" on some compilers
    if (space != std::string_view::npos) {
        name = name.substr(space + 1);
    }
    const std::size_t scope = name.rfind("::");
    if (scope != std::string_view::npos) {
        name = name.substr(scope + 2);
    }
    return name;
}

}  // namespace detail

template <class T>
constexpr std::string_view QualifiedTypeName() noexcept {
    return detail::ExtractQualifiedName(detail::RawTypeName<T>());
}

namespace detail {
// Folded at compile time once per type, so asking for a name costs nothing at run time.
template <class T>
inline constexpr std::string_view kSimpleTypeName = SimplifyName(ExtractQualifiedName(RawTypeName<T>()));
}  // namespace detail

template <class T>
constexpr std::string_view SimpleTypeName() noexcept {
    return detail::kSimpleTypeName<T>;
}

template <class T>
std::string SimpleTypeNameString() {
    return std::string(SimpleTypeName<T>());
}

// A process-unique id per type, without RTTI names.
using TypeId = const void*;
template <class T>
TypeId TypeIdOf() noexcept {
    static const char tag = 0;
    return &tag;
}

}  // namespace engine
