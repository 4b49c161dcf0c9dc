#pragma once
// Button: runs its OnClick listeners when it is clicked. A click is a press and a release of one
// pointer (the primary mouse button or one finger) both on this button, that is, with the topmost
// raycast graphic under the pointer having this button as its nearest active and enabled button
// on its object or above it; the pointer may leave and come back in between. The button must be
// interactable both at the press and at the release. A graphic above the button that is not part
// of it (a panel, a decoration with raycastTarget on) takes the press instead. See EventSystem.
//
// Interactable: the button's own flag, the button active and enabled, and every enabled canvas
// group on its object and above it interactable. A button stays in the UI system's list of live
// buttons from OnEnable to OnDisable. Listeners are not copied by Instantiate.

#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace engine {

template <class T>
class TypeBuilder;

class Button final : public Component {
public:
    Button() = default;
    static void Reflect(TypeBuilder<Button>& type);

    bool Interactable() const noexcept { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool IsInteractable() const;

    ListenerList<>& OnClick() noexcept { return onClick_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;

    bool interactable_ = true;
    ListenerList<> onClick_;
    int listIndex_ = -1;
};

}  // namespace engine
