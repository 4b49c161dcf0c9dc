#pragma once

#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

// The hero's health as the previous frame's damage calculation left it; 0 and 0 until the hero
// exists, and its last values after the hero is gone.
class IHeroHealthObserver {
public:
    virtual ~IHeroHealthObserver() = default;

    virtual const engine::IReadOnlyReactiveProperty<int>& MaxHealth() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<int>& CurrentHealth() const = 0;
};

}  // namespace CodeBase
