#pragma once
// An on-screen joystick: a circular background whose centre is the input origin and a handle drawn
// at the input position. Pointer events come from the input service, not from the UI event system:
// on a mobile platform the touch module's, elsewhere the click module's (the mouse is pointer 1).
// Construct subscribes to them. The joystick owns those subscriptions: its destroy callback
// removes all six handlers (click, then touch), and so does its destructor, so a joystick that
// goes without that callback (one that never became active, or a copy dropped because a later
// component's injection failed) leaves no handler behind either.
//
// A press counts only when a UI raycast at the press point hits exactly the background's or the
// handle's object (topmost or not). A variant whose background is hidden until a press
// (TakesPressesInArea) also takes presses that hit the joystick's own object, so its area needs a
// raycast-target graphic (a clear image will do). The click press does not look at whether a
// press is already tracked; a touch press is ignored while one is. Only the owning pointer's moves
// and release reach the joystick.
//
// Input: (point - the background's centre on screen) / (the background's size delta / 2 x the
// canvas's scale factor), per axis: the offset in background radii. Axis options zero the other
// axis; then at or below the dead zone (compared with the magnitude, not subtracted) the input is
// 0, beyond 1 it is clamped to unit length, and in between it is the raw offset. The handle sits at
// input x radius x handleRange. Horizontal and Vertical report the input, or with snapping -1, 0
// or 1: with both axes, x is 0 within 22.5 degrees of up and down and y within 22.5 degrees of left
// and right, so the eight compass directions result (diagonals (+-1, +-1), not unit length).
//
// The start step (once, when the component first becomes active) stores the absolute handle range
// and dead zone, finds the nearest canvas (logging "The Joystick is not placed inside a canvas"
// when there is none), centres the background's pivot and puts the handle's anchors and pivot at
// the centre with the handle on it. Until then, and without a canvas, background or handle, the
// joystick measures nothing: presses arriving before its start step are ignored, and a joystick
// without a canvas takes no presses at all.

#include <memory>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class IInputFormulas;
class IInputService;

enum class AxisOptions : int { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public engine::Component {
public:
    Joystick() = default;
    ~Joystick() override;
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;
    static void Reflect(engine::TypeBuilder<Joystick>& type);

    float Horizontal() const;
    float Vertical() const;
    engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const noexcept { return handleRange; }
    // Stores the absolute value.
    void SetHandleRange(float value);
    float DeadZone() const noexcept { return deadZone; }
    // Stores the absolute value.
    void SetDeadZone(float value);
    CodeBase::AxisOptions AxisOptions() const noexcept { return axisOptions; }
    void SetAxisOptions(CodeBase::AxisOptions value) { axisOptions = value; }
    bool SnapX() const noexcept { return snapX; }
    void SetSnapX(bool value) { snapX = value; }
    bool SnapY() const noexcept { return snapY; }
    void SetSnapY(bool value) { snapY = value; }

    // The injection entry, called before the start step when the template is instantiated through
    // a container.
    void Construct(std::shared_ptr<IInputService> inputService,
                   std::shared_ptr<IInputFormulas> inputFormulas);

    // Whether a press at the screen point would be this joystick's, by the rule above (a started
    // joystick with a canvas, whose background or handle the UI raycast there hits).
    bool TakesPressAt(engine::Vector2 position) const { return HitTest(position); }

    // Pointer steps in screen pixels; the input-module handlers call them.
    virtual void OnPointerDown(engine::Vector2 position);
    virtual void OnPointerDrag(engine::Vector2 position);
    virtual void OnPointerUp(engine::Vector2 position, int pointerId);

protected:
    void Start() override;
    void OnDestroy() override;

    virtual void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius,
                             const engine::Ref<engine::Camera>& camera);
    // Whether a press anywhere on the joystick's own object counts, besides one on the background
    // or the handle: true for the variants that place the background at the press point.
    virtual bool TakesPressesInArea() const { return false; }
    void FormatInput();
    float SnapFloat(float value, CodeBase::AxisOptions snapAxis) const;
    // The anchored position that puts the background at the screen point; (0, 0) when the point
    // cannot be mapped.
    engine::Vector2 ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const;
    // Shows or hides the background (the handle goes with it when it is its child).
    void SetBackgroundActive(bool active);

    float handleRange = 1.0f;
    float deadZone = 0.0f;
    CodeBase::AxisOptions axisOptions = CodeBase::AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;

    engine::Ref<engine::RectTransform> baseRect;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> cam;
    engine::Vector2 input;

private:
    static constexpr int kMousePointerId = 1;

    bool CanMeasure() const;
    void RemoveHandlers();
    bool HitTest(engine::Vector2 position) const;
    void OnClickDown(engine::Vector2 position);
    void OnClick(engine::Vector2 position);
    void OnClickUp(engine::Vector2 position);
    void OnTouchDown(engine::Vector2 position, int touchId);
    void OnTouch(engine::Vector2 position, int touchId);
    void OnTouchUp(engine::Vector2 position, int touchId);

    int _pointerId = -1;
    bool _isPressed = false;
    bool _started = false;
    std::shared_ptr<IInputService> _inputService;
    std::shared_ptr<IInputFormulas> _inputFormulas;
    engine::EventConnection _clickDown;
    engine::EventConnection _click;
    engine::EventConnection _clickUp;
    engine::EventConnection _touchDown;
    engine::EventConnection _touch;
    engine::EventConnection _touchUp;
};

}  // namespace CodeBase
