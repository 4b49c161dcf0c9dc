#pragma once
// EventSystem: turns pointers into button clicks and answers UI raycasts. One per engine (the
// current engine's is EventSystem::Current()); a button being enabled makes sure it exists.
//
// Every frame in the UiEvents slot it refreshes the UI (UiSystem::Refresh) and then handles this
// frame's pointers: the primary mouse button (button 0 at the mouse position) and each touch, in
// the touch order. A pointer going down presses the button under it; going up releases it, and
// clicks it (its OnClick listeners run) when the release is over the same button and the button
// is interactable both then and at the press (see Button). A canceled touch releases without a
// click. A mouse press and release within one frame make a click in that frame; a release and a
// press within one frame end the old press before starting the new one. An exception from a click
// listener is reported as an uncaught frame error and the pass goes on.
//
// RaycastAll(point): every graphic under the screen point that is active and enabled, has
// raycastTarget on, lies under an active root canvas and under no enabled canvas group with
// blocksRaycasts off, topmost first (the reverse of the draw order: see Canvas and Graphic).
// Alpha plays no part, neither the colour's nor a canvas group's. Positions are read as last laid
// out; layout changes made through RectTransform apply at once (see RectTransform). It does not
// allocate when `results` has room for the hits.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Button;
class InputSource;
class UiSystem;

class EventSystem final : public Facility {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The current engine's event system, made on first use.
    static EventSystem& Current();

    // Clears `results`, then adds the hits topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // Whether any graphic that RaycastAll would report lies under the point.
    bool IsPointerOverUI(Vector2 screenPoint);

    // The frame's pass; the engine runs it in UiEvents.
    void Process();

private:
    // The mouse's pointer id; fingers use their finger ids.
    static constexpr int kMousePointer = -1;

    struct Press {
        int pointerId;
        Ref<Button> button;
    };

    template <class Fn>
    void ForEachHit(Vector2 screenPoint, Fn&& fn);
    // The button that a press at the point goes to, or null.
    Button* ButtonAt(Vector2 screenPoint);
    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerUp(int pointerId, Vector2 screenPoint, bool mayClick);
    bool IsPressed(int pointerId) const;

    Engine& engine_;
    UiSystem& ui_;
    InputSource& input_;
    HookId hook_ = 0;
    std::vector<Press> presses_;
};

}  // namespace engine
