#pragma once
// A world-space row of charge slots showing a number of charges: SetValue(n) shows the first n
// slots and hides the rest, each slot acting only on a change (see StaminaSlotElement). A value
// equal to the one shown last does nothing; a new element counts as showing 0.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace CodeBase {

class StaminaSlotElement;

class StaminaElement final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<StaminaElement>& type);

    void SetValue(int stamina);

private:
    std::vector<engine::Ref<StaminaSlotElement>> _slots;
    int _currentDisplayedStamina = 0;
};

}  // namespace CodeBase
