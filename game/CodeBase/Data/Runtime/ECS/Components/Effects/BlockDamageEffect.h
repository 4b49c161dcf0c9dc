#pragma once

namespace CodeBase {

// While present, incoming damage is turned into 0.
struct BlockDamageEffect {
    float Duration = 0.0f;  // seconds left
};

}  // namespace CodeBase
