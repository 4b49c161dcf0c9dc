#pragma once
// Reading content files and the numbers in them. Every failure is an AssetError whose message
// starts with the file's display name (the file as the catalogue lists it, relative to the content
// folder: messages never carry absolute paths).

#include <cmath>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The deepest nesting of arrays and objects a content file may have. Real assets stay far below
// it (a template's object takes two levels: the "children" array and the object itself, so a
// template may nest 127 objects); the readers, copies and message dumps of a value recurse, and
// the limit keeps them off the end of the stack.
inline constexpr int kMaxJsonDepth = 256;

// The whole of a regular file (a directory, a device or a missing file is an error).
std::string ReadContentFile(const std::filesystem::path& path, const std::string& displayName);
std::vector<std::uint8_t> ReadContentBytes(const std::filesystem::path& path,
                                           const std::string& displayName);

// Parses JSON text; a syntax error, a number past a double's range or nesting deeper than
// kMaxJsonDepth is an AssetError naming the line and column.
nlohmann::json ParseJsonText(const std::string& text, const std::string& displayName);
nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& displayName);

// A JSON number as T when T holds it exactly: an integer in T's range, or a number with no
// fraction inside it. Empty for anything else; no cast ever narrows or overflows.
template <std::integral T>
std::optional<T> JsonInteger(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return std::in_range<T>(number) ? std::optional<T>(static_cast<T>(number)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return std::in_range<T>(number) ? std::optional<T>(static_cast<T>(number)) : std::nullopt;
    }
    if (value.is_number_float()) {
        // T's range as doubles, both exact: [-2^digits, 2^digits) signed, [0, 2^digits) unsigned.
        const double number = value.get<double>();
        const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lower = std::numeric_limits<T>::is_signed ? -upper : 0.0;
        if (number >= lower && number < upper && std::trunc(number) == number) {
            return static_cast<T>(number);
        }
    }
    return std::nullopt;
}

// A JSON number as a finite T; empty for a number past T's range (it would be infinite).
template <std::floating_point T>
std::optional<T> JsonFinite(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) ||
        std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max())) {
        return std::nullopt;
    }
    return static_cast<T>(number);
}

}  // namespace engine
