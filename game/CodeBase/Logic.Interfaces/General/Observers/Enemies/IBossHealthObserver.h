#pragma once

#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

// The boss's health; 0 and 0 until a boss exists, and its last values after it is gone.
class IBossHealthObserver {
public:
    virtual ~IBossHealthObserver() = default;

    virtual const engine::IReadOnlyReactiveProperty<int>& MaxHealth() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<int>& CurrentHealth() const = 0;
};

}  // namespace CodeBase
