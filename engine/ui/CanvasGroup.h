#pragma once
// CanvasGroup: settings shared by everything on its object and below it.
//
// - alpha (0..1) multiplies the alpha of every graphic below; nested groups multiply.
// - interactable off makes every button below non-interactable.
// - blocksRaycasts off takes every graphic below out of UI raycasts (so presses go through to
//   what lies beneath).
// Only enabled groups on active objects count. Alpha and raycasts are separate settings: an alpha
// of 0 alone does not take graphics out of raycasts, so an invisible panel still catches presses
// unless its group stops blocking raycasts.

#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class SceneObject;

class CanvasGroup final : public Component {
public:
    CanvasGroup() = default;
    static void Reflect(TypeBuilder<CanvasGroup>& type);

    float Alpha() const noexcept;
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const noexcept { return interactable_; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const noexcept { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks);

    // Whether the groups on the object and above it let it be interacted with.
    static bool GroupsAllowInteraction(const SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
