#pragma once
// A world-space row of charge slots. SetValue(n) shows the first n slots and hides the others;
// a value equal to the one shown last (0 at start) does nothing.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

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
