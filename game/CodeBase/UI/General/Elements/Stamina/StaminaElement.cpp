/*
 * Maps a charge count onto the slot list by index, leaving each slot to decide whether its state
 * changes.
 */
#include "CodeBase/UI/General/Elements/Stamina/StaminaElement.h"

#include <cstddef>

#include "CodeBase/UI/General/Elements/Stamina/StaminaSlotElement.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void StaminaElement::Reflect(engine::TypeBuilder<StaminaElement>& type) {
    type.Field("_slots", &StaminaElement::_slots);
}

ENGINE_REGISTER_COMPONENT(StaminaElement)

void StaminaElement::SetValue(int stamina) {
    if (stamina == _currentDisplayedStamina) {
        return;
    }
    _currentDisplayedStamina = stamina;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        StaminaSlotElement* slot = _slots[i].Get();
        if (!slot) {
            // An unset slot still occupies its index, so the others don't shift.
            continue;
        }
        // With stamina 2 and three slots, 0 and 1 show and 2 hides. The cast keeps the comparison
        // signed, so a negative count hides all slots.
        if (static_cast<int>(i) < stamina) {
            slot->PlayShow();
        } else {
            slot->PlayHide();
        }
    }
}

}  // namespace CodeBase
