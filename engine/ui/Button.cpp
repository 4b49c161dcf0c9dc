/*
 * Keeps a button in the UI system's list while it is enabled, and works out on each call whether
 * it can be used.
 */
#include "engine/ui/Button.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Field("interactable", &Button::interactable_);
}

ENGINE_REGISTER_COMPONENT(Button)

bool Button::IsInteractable() const {
    // The button's own state is tested first; the canvas groups are consulted only if it passes.
    return interactable_ && IsActiveAndEnabled() &&
           CanvasGroup::GroupsAllowInteraction(*GetSceneObject());
}

void Button::OnEnable() {
    // Buttons need the event system to be clicked; make sure it runs.
    EventSystem::Current();
    UiSystem::Instance().Add(*this);
}

void Button::OnDisable() {
    // Find may return null, in which case there is no list to leave.
    if (UiSystem* ui = UiSystem::Find()) {
        ui->Remove(*this);
    }
}

}  // namespace engine
