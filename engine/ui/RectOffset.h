#pragma once
// Insets from the four edges of a rectangle, in UI units (a layout group's padding).

#include <cstdint>

namespace engine {

template <class T>
class TypeBuilder;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    // Exact for every pair of ints: a sum may lie outside int's range.
    constexpr std::int64_t Horizontal() const noexcept { return std::int64_t{left} + right; }
    constexpr std::int64_t Vertical() const noexcept { return std::int64_t{top} + bottom; }

    static void Reflect(TypeBuilder<RectOffset>& type);

    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
