#pragma once

namespace CodeBase {

// Knife charges to spend, consumed by the stamina system.
struct SubtractStaminaEvent {
    int Value = 0;
};

}  // namespace CodeBase
