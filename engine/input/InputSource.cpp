/*
 * Turns queued raw events into input state that stays fixed between latches. Enqueue filters and
 * stores events; Latch, hooked to the engine's InputLatch slot, clears the last frame's edges,
 * applies the events in order and then moves the axes, which depend on the new key state. Touch
 * events that would hide a begin or an end from the frame's readers go to heldBack_ and are
 * replayed first at the next latch. The getters only read what the latch left behind.
 */
#include "engine/input/InputSource.h"

#include <algorithm>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kAxisSpeed = 3.0f;  // units per second, toward the pressed value and back to 0

bool ValidButton(int button) {
    return button >= 0 && button < kMouseButtonCount;
}

void CheckButton(int button, const char* operation) {
    if (!ValidButton(button)) {
        throw ArgumentOutOfRangeException("button", std::string(operation) + ": there is no pointer button " +
                                                        std::to_string(button) + " (0.." +
                                                        std::to_string(kMouseButtonCount - 1) + ")");
    }
}

std::size_t KeyIndex(KeyCode key) {
    return static_cast<std::size_t>(key);
}

// Relies on the touch values being contiguous in InputEventType, from TouchBegan to TouchCanceled.
bool IsTouchEvent(InputEventType type) {
    return type >= InputEventType::TouchBegan && type <= InputEventType::TouchCanceled;
}

// An ended touch stays in touches_ until the next latch, so readers can see its final phase for
// one frame.
bool HasEnded(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

}  // namespace

InputSource::InputSource(Engine& engine) : engine_(engine) {
    horizontal_.positive[0] = KeyCode::D;
    horizontal_.positive[1] = KeyCode::RightArrow;
    horizontal_.negative[0] = KeyCode::A;
    horizontal_.negative[1] = KeyCode::LeftArrow;
    vertical_.positive[0] = KeyCode::W;
    vertical_.positive[1] = KeyCode::UpArrow;
    vertical_.negative[0] = KeyCode::S;
    vertical_.negative[1] = KeyCode::DownArrow;
    hook_ = engine_.AddHook(FrameSlot::InputLatch, [this] { Latch(); });
}

InputSource::~InputSource() {
    // The hook captures this, so it must not outlive the object.
    engine_.RemoveHook(hook_);
}

InputSource& InputSource::Instance() {
    return Engine::Current().GetFacility<InputSource>();
}

// Apply indexes the button and key bits without checking, so events with an invalid button or key
// are dropped here, silently.
void InputSource::Enqueue(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
            if (!ValidButton(event.button)) {
                return;
            }
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            if (event.key == KeyCode::None || KeyIndex(event.key) >= kKeyCodeCount) {
                return;
            }
            break;
        default:
            break;
    }
    queue_.push_back(event);
}

void InputSource::Latch() {
    mouseDown_.reset();
    mouseUp_.reset();
    keyDown_.reset();
    keyUp_.reset();
    // Must come before the phases are reset, or ended touches would turn Stationary and never
    // leave the list. It also frees the finger for a held-back begin.
    std::erase_if(touches_, HasEnded);
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::Zero();
    }

    // Held-back touch events are older than anything queued since, so they go first.
    applying_.clear();
    // The swap leaves heldBack_ empty for ApplyTouch to refill while applying_ is being walked;
    // appending to the walked vector could invalidate the loop's iterators.
    applying_.swap(heldBack_);
    applying_.insert(applying_.end(), queue_.begin(), queue_.end());
    queue_.clear();
    frozenFingers_.clear();
    for (const InputEvent& event : applying_) {
        Apply(event, frozenFingers_);
    }
    applying_.clear();

    // At 0.1 s per frame the step is 0.3, so a held key takes the value through 0.3, 0.6 and 0.9
    // to 1. Unscaled time keeps this independent of the time scale.
    const float step = kAxisSpeed * engine_.UnscaledDeltaTime();
    for (Axis* axis : {&horizontal_, &vertical_}) {
        axis->value = Mathf::Clamp(Mathf::MoveTowards(axis->value, Raw(*axis), step), -1.0f, 1.0f);
    }
}

// Edges are set only when the held state changes, so repeated KeyDown events for a held key give
// no new edge. A press and release in one latch leaves held false but both the down and up bits
// set.
void InputSource::Apply(const InputEvent& event, std::vector<int>& frozenFingers) {
    const std::size_t button = static_cast<std::size_t>(event.button);
    switch (event.type) {
        case InputEventType::PointerDown:
            mousePosition_ = event.position;
            if (!mouseHeld_[button]) {
                mouseHeld_[button] = true;
                mouseDown_[button] = true;
            }
            return;
        case InputEventType::PointerUp:
            mousePosition_ = event.position;
            if (mouseHeld_[button]) {
                mouseHeld_[button] = false;
                mouseUp_[button] = true;
            }
            return;
        case InputEventType::PointerMove:
            mousePosition_ = event.position;
            return;
        case InputEventType::KeyDown:
            if (!keyHeld_[KeyIndex(event.key)]) {
                keyHeld_[KeyIndex(event.key)] = true;
                keyDown_[KeyIndex(event.key)] = true;
            }
            return;
        case InputEventType::KeyUp:
            if (keyHeld_[KeyIndex(event.key)]) {
                keyHeld_[KeyIndex(event.key)] = false;
                keyUp_[KeyIndex(event.key)] = true;
            }
            return;
        default:
            break;
    }
    if (IsTouchEvent(event.type)) {
        ApplyTouch(event, frozenFingers);
    }
}

// Spreads a finger's events over several latches so that each phase can be seen. If Began, Ended
// and a second Began arrive together, the first frame shows Began, the second Ended, and the third
// the new Began.
void InputSource::ApplyTouch(const InputEvent& event, std::vector<int>& frozenFingers) {
    const int finger = event.fingerId;
    // Once one event of a finger is held back, its later ones must wait too, or they would
    // overtake it. Other fingers carry on.
    if (std::find(frozenFingers.begin(), frozenFingers.end(), finger) != frozenFingers.end()) {
        heldBack_.push_back(event);
        return;
    }
    auto holdBack = [&] {
        frozenFingers.push_back(finger);
        heldBack_.push_back(event);
    };
    Touch* touch = FindTouch(finger);
    switch (event.type) {
        case InputEventType::TouchBegan:
            if (!touch) {
                touches_.push_back(
                    Touch{finger, event.position, Vector2::Zero(), TouchPhase::Began});
            } else if (HasEnded(*touch)) {
                // The finger's ended touch still occupies the list this frame, so the new begin
                // waits until the next latch has removed it.
                holdBack();
            } else {
                // A begin for a finger that is down: the platform lost its end; read it as a move.
                touch->deltaPosition += event.position - touch->position;
                touch->position = event.position;
                if (touch->phase != TouchPhase::Began) {
                    touch->phase = TouchPhase::Moved;
                }
            }
            return;
        case InputEventType::TouchMoved:
        case InputEventType::TouchStationary:
            if (!touch || HasEnded(*touch)) {
                return;
            }
            // A touch that began in this latch keeps the Began phase and a zero delta here; only
            // its position follows the move.
            if (touch->phase != TouchPhase::Began) {
                // Deltas add up over the latch: moves from 10 to 14 and then to 20 give 4 + 6 =
                // 10.
                touch->deltaPosition += event.position - touch->position;
                if (event.type == InputEventType::TouchMoved) {
                    touch->phase = TouchPhase::Moved;
                }
            }
            touch->position = event.position;
            return;
        case InputEventType::TouchEnded:
        case InputEventType::TouchCanceled:
            if (!touch || HasEnded(*touch)) {
                return;
            }
            // Ending now would overwrite Began before anyone could read it, so the end waits for
            // the next latch.
            if (touch->phase == TouchPhase::Began) {
                holdBack();
                return;
            }
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase =
                event.type == InputEventType::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
            return;
        default:
            return;
    }
}

// Finds at most one entry, as a touch is added only when this returns null. The pointer is good
// only until touches_ is next changed.
Touch* InputSource::FindTouch(int fingerId) {
    for (Touch& touch : touches_) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

bool InputSource::GetMouseButtonDown(int button) const {
    CheckButton(button, "GetMouseButtonDown");
    return mouseDown_[static_cast<std::size_t>(button)];
}

bool InputSource::GetMouseButton(int button) const {
    CheckButton(button, "GetMouseButton");
    const auto index = static_cast<std::size_t>(button);
    // The down bit keeps a click visible that was pressed and released within one latch.
    return mouseHeld_[index] || mouseDown_[index];
}

bool InputSource::GetMouseButtonUp(int button) const {
    CheckButton(button, "GetMouseButtonUp");
    return mouseUp_[static_cast<std::size_t>(button)];
}

// Leaves out the down bit, so after a press and release in the same latch this is false while
// GetMouseButton is true.
bool InputSource::IsMouseButtonHeldAfterLatch(int button) const {
    CheckButton(button, "IsMouseButtonHeldAfterLatch");
    return mouseHeld_[static_cast<std::size_t>(button)];
}

// The reference points into touches_ and must not be kept past the next latch.
const Touch& InputSource::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw ArgumentOutOfRangeException("index", "GetTouch: index " + std::to_string(index) + " is outside 0.." +
                                                       std::to_string(TouchCount() - 1) + " (" +
                                                       std::to_string(TouchCount()) + " touches this frame)");
    }
    return touches_[static_cast<std::size_t>(index)];
}

// Unlike the button queries, a key outside the table reads as false instead of throwing.
bool InputSource::GetKey(KeyCode key) const {
    const std::size_t index = KeyIndex(key);
    return index < kKeyCodeCount && (keyHeld_[index] || keyDown_[index]);
}

bool InputSource::GetKeyDown(KeyCode key) const {
    const std::size_t index = KeyIndex(key);
    return index < kKeyCodeCount && keyDown_[index];
}

bool InputSource::GetKeyUp(KeyCode key) const {
    const std::size_t index = KeyIndex(key);
    return index < kKeyCodeCount && keyUp_[index];
}

// Counts pointer buttons as well as keys, but not touches.
bool InputSource::AnyKey() const {
    return (keyHeld_ | keyDown_).any() || (mouseHeld_ | mouseDown_).any();
}

// Opposite directions cancel: D with A gives 1 - 1 = 0, while D with RightArrow still gives 1.
// Through GetKey, a key tapped within one latch counts for that frame.
float InputSource::Raw(const Axis& axis) const {
    const bool positive = GetKey(axis.positive[0]) || GetKey(axis.positive[1]);
    const bool negative = GetKey(axis.negative[0]) || GetKey(axis.negative[1]);
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// Names are case-sensitive. An unknown name is logged once and remembered as an owned string, so
// polling it every frame doesn't flood the log.
InputSource::Axis* InputSource::FindAxis(std::string_view name) {
    if (name == "Horizontal") {
        return &horizontal_;
    }
    if (name == "Vertical") {
        return &vertical_;
    }
    if (std::find(reportedAxes_.begin(), reportedAxes_.end(), name) == reportedAxes_.end()) {
        reportedAxes_.emplace_back(name);
        Log::Error("Input: there is no axis named '" + std::string(name) +
                   "' (the axes are \"Horizontal\" and \"Vertical\"); it reads 0");
    }
    return nullptr;
}

float InputSource::GetAxis(std::string_view name) {
    const Axis* axis = FindAxis(name);
    return axis ? axis->value : 0.0f;
}

// Computed from the latched keys at the call, so it jumps straight to -1, 0 or 1 where GetAxis
// returns the smoothed value.
float InputSource::GetAxisRaw(std::string_view name) {
    const Axis* axis = FindAxis(name);
    return axis ? Raw(*axis) : 0.0f;
}

}  // namespace engine
