/*
 * Turns mouse or touch events into a two-axis input value and moves the handle to match it.
 * Construct connects the handlers, and a press that passes HitTest records its pointer in
 * _isPressed and _pointerId, which decide whether later moves and releases count. Presses and
 * moves both end in OnPointerDrag, which writes input, lets FormatInput and the virtual
 * HandleInput change it in place, and then places the handle from the result. Horizontal and
 * Vertical read that same input and snap only at the time of reading.
 */
#include "CodeBase/UI/General/Components/Joysticks/Base/Joystick.h"

#include <cmath>
#include <vector>

#include "CodeBase/Logic.Interfaces/General/Formulas/IInputFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Services/Input/IInputService.h"
#include "CodeBase/Logic/General/Services/Input/Modules/ClickInputModule.h"
#include "CodeBase/Logic/General/Services/Input/Modules/TouchInputModule.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/input/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_ENUM_NAMES(CodeBase::AxisOptions, {{"Both", CodeBase::AxisOptions::Both},
                                          {"Horizontal", CodeBase::AxisOptions::Horizontal},
                                          {"Vertical", CodeBase::AxisOptions::Vertical}});

namespace CodeBase {

namespace {
// At or below this magnitude an offset has no usable direction, so a press exactly on the centre
// gives a zero vector and not a division by zero.
constexpr float kNormaliseEpsilon = 1e-5f;
const engine::Vector2 kCentre(0.5f, 0.5f);
}  // namespace

// Exposes the settings and the two template references; baseRect, canvas and cam are left out
// because Start and OnPointerDrag fill them at run time.
void Joystick::Reflect(engine::TypeBuilder<Joystick>& type) {
    type.Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("axisOptions", &Joystick::axisOptions)
        .Field("snapX", &Joystick::snapX)
        .Field("snapY", &Joystick::snapY)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle);
}

ENGINE_REGISTER_COMPONENT(Joystick)

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, CodeBase::AxisOptions::Horizontal) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, CodeBase::AxisOptions::Vertical) : input.y;
}

void Joystick::SetHandleRange(float value) {
    handleRange = std::abs(value);
}

void Joystick::SetDeadZone(float value) {
    deadZone = std::abs(value);
}

void Joystick::Construct(std::shared_ptr<IInputService> inputService,
                         std::shared_ptr<IInputFormulas> inputFormulas) {
    _inputService = std::move(inputService);
    _inputFormulas = std::move(inputFormulas);
    // Just one module is connected per platform, so the click and touch handlers do not both drive
    // _pointerId. The lambdas capture this, so the connections must be reset before the object
    // goes.
    if (engine::Platform::IsMobilePlatform()) {
        TouchInputModule& touch = _inputService->TouchInputModule();
        _touchDown =
            touch.OnTouchDown().Connect([this](engine::Vector2 p, int id) { OnTouchDown(p, id); });
        _touch = touch.OnTouch().Connect([this](engine::Vector2 p, int id) { OnTouch(p, id); });
        _touchUp =
            touch.OnTouchUp().Connect([this](engine::Vector2 p, int id) { OnTouchUp(p, id); });
    } else {
        ClickInputModule& click = _inputService->ClickInputModule();
        _clickDown = click.OnClickDown().Connect([this](engine::Vector2 p) { OnClickDown(p); });
        _click = click.OnClick().Connect([this](engine::Vector2 p) { OnClick(p); });
        _clickUp = click.OnClickUp().Connect([this](engine::Vector2 p) { OnClickUp(p); });
    }
}

Joystick::~Joystick() {
    RemoveHandlers();
}

void Joystick::Start() {
    // Reflection binds the fields by member pointer, past the setters, so the values are sent
    // through them here: a range of -0.5 becomes 0.5.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = engine::RectTransform::From(GetTransform());
    canvas = GetSceneObject()->GetComponentInParent<engine::Canvas>();
    if (!canvas) {
        engine::Log::Error("The Joystick is not placed inside a canvas");
    }
    if (!background || !handle) {
        engine::Log::Error("The Joystick " + GetSceneObject()->Name() +
                           " has no background or no handle");
    } else {
        // With a centred pivot, Position() is the middle of the background, which OnPointerDrag
        // takes as the input origin.
        background->SetPivot(kCentre);
        // Both anchors at the parent's centre make the anchored position an offset from that
        // centre, so zero is the rest position.
        handle->SetAnchorMin(kCentre);
        handle->SetAnchorMax(kCentre);
        handle->SetPivot(kCentre);
        handle->SetAnchoredPosition(engine::Vector2::Zero());
    }
    _started = true;
}

void Joystick::OnDestroy() {
    RemoveHandlers();
}

// Click handlers, then touch handlers; those never added (or already removed) are skipped.
void Joystick::RemoveHandlers() {
    _clickDown.Reset();
    _click.Reset();
    _clickUp.Reset();
    _touchDown.Reset();
    _touch.Reset();
    _touchUp.Reset();
}

void Joystick::OnPointerDown(engine::Vector2 position) {
    OnPointerDrag(position);
}

void Joystick::OnPointerDrag(engine::Vector2 position) {
    if (!CanMeasure()) {
        return;
    }
    // Cleared on every call, so a camera from an earlier ScreenSpaceCamera mode is not used once
    // the canvas has another render mode.
    cam = nullptr;
    if (canvas->RenderMode() == engine::RenderMode::ScreenSpaceCamera) {
        cam = canvas->WorldCamera();
    }
    const engine::Vector2 centre =
        engine::RectTransformUtility::WorldToScreenPoint(cam, background->Position());
    const engine::Vector2 radius = background->SizeDelta() / 2.0f;
    const float scaleFactor = canvas->ScaleFactor();
    // The radius is in canvas units and the offset in pixels, hence the scale factor. With a size
    // delta of 200 and a scale factor of 2, a point 100 pixels right of the centre gives 100 /
    // (100 x 2) = 0.5.
    input = engine::Vector2((position.x - centre.x) / (radius.x * scaleFactor),
                            (position.y - centre.y) / (radius.y * scaleFactor));
    // The unused axis must go before the magnitude is taken, or it would count towards the dead
    // zone and the clamp. In Horizontal mode (0.6, 3) becomes (0.6, 0) and stays 0.6; clamped
    // first, x would shrink to about 0.2.
    FormatInput();
    const float magnitude = input.Magnitude();
    const engine::Vector2 normalised =
        magnitude > kNormaliseEpsilon ? input / magnitude : engine::Vector2::Zero();
    HandleInput(magnitude, normalised, radius, cam);
    // Reads input after HandleInput has clamped or zeroed it. This is in canvas units, so no scale
    // factor applies: input 0.5, radius 100 and range 1 put the handle at 50.
    handle->SetAnchoredPosition(
        engine::Vector2(input.x * radius.x * handleRange, input.y * radius.y * handleRange));
}

// Frees the joystick for the next pointer and returns both axes to 0. It needs no measurement, so
// it works without a canvas.
void Joystick::OnPointerUp(engine::Vector2, int) {
    _isPressed = false;
    _pointerId = -1;
    input = engine::Vector2::Zero();
    if (handle) {
        handle->SetAnchoredPosition(engine::Vector2::Zero());
    }
}

void Joystick::HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2,
                           const engine::Ref<engine::Camera>&) {
    // With a dead zone of 0.2, a magnitude of 0.2 gives zero, 0.5 stays as it is and 1.5 is
    // replaced by the unit direction.
    if (magnitude > deadZone) {
        if (magnitude > 1.0f) {
            input = normalised;
        }
    } else {
        input = engine::Vector2::Zero();
    }
}

void Joystick::FormatInput() {
    if (axisOptions == CodeBase::AxisOptions::Horizontal) {
        input = engine::Vector2(input.x, 0.0f);
    } else if (axisOptions == CodeBase::AxisOptions::Vertical) {
        input = engine::Vector2(0.0f, input.y);
    }
}

float Joystick::SnapFloat(float value, CodeBase::AxisOptions snapAxis) const {
    // Zero has to leave here, because the sign below would turn it into -1.
    if (value == 0.0f) {
        return value;
    }
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    // FormatInput has already zeroed the other axis, so the angle would add nothing.
    if (axisOptions != CodeBase::AxisOptions::Both) {
        return sign;
    }
    // The angle from up is unsigned, from 0 to 180, so left and right both give 90. Input (0.3,
    // 0.9) is at about 18 degrees: x snaps to 0 and y to 1. At 45 degrees both snap to 1.
    const float angle = engine::Vector2::Angle(input, engine::Vector2::Up());
    if (snapAxis == CodeBase::AxisOptions::Horizontal) {
        return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
    }
    if (snapAxis == CodeBase::AxisOptions::Vertical) {
        return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
    }
    return value;
}

engine::Vector2 Joystick::ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const {
    engine::Vector2 localPoint;
    if (!baseRect || !background ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*baseRect, screenPosition,
                                                                          cam, localPoint)) {
        return engine::Vector2::Zero();
    }
    const engine::Vector2 size = baseRect->SizeDelta();
    const engine::Vector2 pivotOffset = engine::Vector2::Scale(baseRect->Pivot(), size);
    // The local point is relative to the pivot; adding pivot x size measures it from the lower
    // left corner, and subtracting anchor x size measures it from the background's anchor. For
    // size 400, pivot 0.5 and anchor 0, a local x of -100 becomes 100.
    return localPoint - engine::Vector2::Scale(background->AnchorMax(), size) + pivotOffset;
}

void Joystick::SetBackgroundActive(bool active) {
    if (background) {
        background->GetSceneObject()->SetActive(active);
    }
}

bool Joystick::CanMeasure() const {
    return _started && canvas && background && handle;
}

bool Joystick::HitTest(engine::Vector2 position) const {
    // The formulas are null until Construct has run.
    if (!CanMeasure() || !_inputFormulas) {
        return false;
    }
    std::vector<engine::Ref<engine::SceneObject>> objects = {background->GetSceneObject(),
                                                             handle->GetSceneObject()};
    if (TakesPressesInArea()) {
        objects.emplace_back(GetSceneObject());
    }
    return _inputFormulas->HasClick(engine::Vector3(position.x, position.y, 0.0f), objects);
}

void Joystick::OnClickDown(engine::Vector2 position) {
    if (!HitTest(position)) {
        return;
    }
    _isPressed = true;
    _pointerId = kMousePointerId;
    OnPointerDown(position);
}

void Joystick::OnClick(engine::Vector2 position) {
    if (_isPressed && _pointerId == kMousePointerId) {
        OnPointerDrag(position);
    }
}

void Joystick::OnClickUp(engine::Vector2 position) {
    if (_isPressed && _pointerId == kMousePointerId) {
        OnPointerUp(position, kMousePointerId);
    }
}

void Joystick::OnTouchDown(engine::Vector2 position, int touchId) {
    // While one finger holds the joystick, a second one is turned away here, and its moves and
    // release then fail the id comparison in OnTouch and OnTouchUp.
    if (_isPressed || !HitTest(position)) {
        return;
    }
    _pointerId = touchId;
    _isPressed = true;
    OnPointerDown(position);
}

void Joystick::OnTouch(engine::Vector2 position, int touchId) {
    if (_isPressed && _pointerId == touchId) {
        OnPointerDrag(position);
    }
}

void Joystick::OnTouchUp(engine::Vector2 position, int touchId) {
    if (_isPressed && _pointerId == touchId) {
        OnPointerUp(position, touchId);
    }
}

}  // namespace CodeBase
