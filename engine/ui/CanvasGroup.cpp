/*
 * Holds a group's settings and tells the UI system to recompute when an enabled group changes,
 * appears or goes away, while GroupsAllowInteraction walks the live hierarchy at each call
 * instead.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/Reflection.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ComponentAs.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
}

ENGINE_REGISTER_COMPONENT(CanvasGroup)

float CanvasGroup::Alpha() const noexcept {
    // Clamped on reading too, because reflection exposes alpha_ itself and a value written there
    // does not pass through SetAlpha.
    return Mathf::Clamp01(alpha_);
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
    Changed();
}

void CanvasGroup::SetInteractable(bool interactable) {
    interactable_ = interactable;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    blocksRaycasts_ = blocks;
    Changed();
}

void CanvasGroup::Changed() {
    // A disabled group does not count, and OnEnable marks the UI stale when it comes back, so
    // skipping loses nothing.
    if (IsActiveAndEnabled()) {
        UiSystem::Instance().MarkStale();
    }
}

void CanvasGroup::OnEnable() {
    UiSystem::Instance().MarkStale();
}

void CanvasGroup::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) {
        ui->MarkStale();
    }
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            auto* group = ComponentAs<CanvasGroup>(component.get());
            // One enabled group that is switched off decides the answer; a nearer group that is
            // interactable cannot override it.
            if (group && group->IsActiveAndEnabled() && !group->interactable_) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
