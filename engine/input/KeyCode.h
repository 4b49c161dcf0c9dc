#pragma once
// Keys of the keyboard that the game reads (editor shortcuts, the keyboard axes). The platform
// maps its own key codes onto these; keys it cannot map are not reported.

#include <cstdint>

namespace engine {

enum class KeyCode : std::uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Escape,
    Return,
    LeftShift,
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::LeftShift) + 1;

}  // namespace engine
