#pragma once
// Insets from the four edges of a rectangle, in UI units (a layout group's padding).

namespace engine {

template <class T>
class TypeBuilder;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int Horizontal() const noexcept { return left + right; }
    constexpr int Vertical() const noexcept { return top + bottom; }

    static void Reflect(TypeBuilder<RectOffset>& type);

    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
