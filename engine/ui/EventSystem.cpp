/*
 * Turns mouse and touch input into button clicks and answers which graphics lie under a screen
 * point. The raycasts and the button lookup share ForEachHit, which visits hits topmost first
 * until its callback returns false. Process refreshes the UI before it reads any pointer;
 * PointerDown then records a press in presses_, and PointerUp removes it and decides whether it
 * was a click.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/input/InputSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentAs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

EventSystem::EventSystem(Engine& engine)
    : engine_(engine),
      ui_(engine.GetFacility<UiSystem>()),
      input_(engine.GetFacility<InputSource>()) {
    // The callback captures this, so the destructor has to remove the hook.
    hook_ = engine_.AddHook(FrameSlot::UiEvents, [this] { Process(); });
}

EventSystem::~EventSystem() {
    engine_.RemoveHook(hook_);
}

EventSystem& EventSystem::Current() {
    return Engine::Current().GetFacility<EventSystem>();
}

template <class Fn>
void EventSystem::ForEachHit(Vector2 screenPoint, Fn&& fn) {
    const std::vector<Graphic*>& order = ui_.DrawOrder();
    // Counts down on an unsigned index: the test comes before the decrement, so the loop ends
    // after index 0 and an empty list runs no pass.
    for (std::size_t i = order.size(); i-- > 0;) {
        Graphic* graphic = order[i];
        if (!graphic->RaycastTarget() || !graphic->groupsBlockRaycasts_) {
            continue;
        }
        const RectTransform* rect = RectTransform::From(graphic->GetTransform());
        if (rect && rect->ContainsScreenPointAsLaidOut(screenPoint) && !fn(*graphic)) {
            return;
        }
    }
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    ForEachHit(screenPoint, [&](Graphic& graphic) {
        results.push_back(RaycastResult{graphic.GetSceneObject(), &graphic});
        return true;
    });
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
    bool hit = false;
    ForEachHit(screenPoint, [&](Graphic&) {
        hit = true;
        return false;
    });
    return hit;
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) {
    SceneObject* top = nullptr;
    // Only the topmost hit counts, so a graphic with no button on or above it shields the buttons
    // it covers.
    ForEachHit(screenPoint, [&](Graphic& graphic) {
        top = graphic.GetSceneObject();
        return false;
    });
    for (SceneObject* object = top; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            auto* button = ComponentAs<Button>(component.get());
            // A disabled button is passed over in favour of one further up. Interactability is not
            // tested here, so a non-interactable button still stops the search and its parent
            // button does not get the press.
            if (button && button->IsActiveAndEnabled()) {
                return button;
            }
        }
    }
    return nullptr;
}

bool EventSystem::IsPressed(int pointerId) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.pointerId == pointerId; });
}

void EventSystem::PointerDown(int pointerId, Vector2 screenPoint) {
    // Keeps at most one entry per pointer, even when a pointer goes down again without a release.
    std::erase_if(presses_, [&](const Press& p) { return p.pointerId == pointerId; });
    Button* button = ButtonAt(screenPoint);
    if (button && button->IsInteractable()) {
        presses_.push_back(Press{pointerId, button});
    } else {
        // A press on nothing is recorded as well, so that IsPressed knows the pointer is down and
        // its release is matched to it.
        presses_.push_back(Press{pointerId, nullptr});
    }
}

void EventSystem::PointerUp(int pointerId, Vector2 screenPoint, bool mayClick) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.pointerId == pointerId; });
    if (it == presses_.end()) {
        return;
    }
    // The entry is taken out before the listeners run, so no iterator into presses_ is held while
    // they do.
    Ref<Button> pressed = std::move(it->button);
    presses_.erase(it);
    if (!mayClick || !pressed || ButtonAt(screenPoint) != pressed.Get() ||
        !pressed->IsInteractable()) {
        return;
    }
    CallGuarded([&] { pressed->OnClick().Invoke(); });
}

void EventSystem::Process() {
    ui_.Refresh();

    const Vector2 mouse = input_.MousePosition();
    const bool down = input_.GetMouseButtonDown(0);
    const bool up = input_.GetMouseButtonUp(0);
    // An open press is ended before a new one starts. With both flags set and a press open, the
    // release belongs to that older press; with none open, it can only follow the new press below.
    if (up && IsPressed(kMousePointer)) {
        PointerUp(kMousePointer, mouse, true);
    }
    if (down) {
        PointerDown(kMousePointer, mouse);
        // If the button is still held, the release came before this press, which stays open. If
        // not, press and release both fell in this frame and the click is completed now.
        if (up && !input_.IsMouseButtonHeldAfterLatch(0)) {
            PointerUp(kMousePointer, mouse, true);
        }
    }

    for (const Touch& touch : input_.Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerDown(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
                PointerUp(touch.fingerId, touch.position, true);
                break;
            case TouchPhase::Canceled:
                PointerUp(touch.fingerId, touch.position, false);
                break;
            // Movement is ignored: only the buttons under the press and release points matter, so
            // a finger may slide off and return.
            default:
                break;
        }
    }
}

}  // namespace engine
