#pragma once

#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

// The hero's strafe charges, as the previous frame left them; 0 until a hero exists, and their
// last values after it is gone. ChargeRecovering = (Time / RecoveryTime + Charges) / MaxCharges:
// 1 with full charges, else rising from charges / maximum toward (charges + 1) / maximum.
class IHeroStrafeItemObserver {
public:
    virtual ~IHeroStrafeItemObserver() = default;

    virtual const engine::IReadOnlyReactiveProperty<int>& MaxCharges() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<int>& CurrentCharges() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<float>& ChargeRecovering() const = 0;
};

}  // namespace CodeBase
