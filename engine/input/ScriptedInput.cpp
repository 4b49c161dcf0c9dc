/*
 * Turns scripted calls into InputEvents queued on one engine's InputSource, which is held by
 * reference and so must outlive this object. The last pointer position and a list of finger
 * positions are kept here, so that a call without a position can still send one. They follow what
 * was queued, not what has been latched.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSource.h"

namespace engine {

ScriptedInput::ScriptedInput() : ScriptedInput(Engine::Current()) {}

ScriptedInput::ScriptedInput(Engine& engine) : source_(engine.GetFacility<InputSource>()) {}

void ScriptedInput::PressPointer(Vector2 position, int button) {
    pointer_ = position;
    source_.Enqueue(InputEvent::Pointer(InputEventType::PointerDown, button, position));
}

void ScriptedInput::MovePointer(Vector2 position) {
    pointer_ = position;
    source_.Enqueue(InputEvent::Pointer(InputEventType::PointerMove, 0, position));
}

void ScriptedInput::ReleasePointer(int button) {
    // After a press at (10, 20) and a move to (30, 20), this releases at (30, 20).
    ReleasePointer(pointer_, button);
}

void ScriptedInput::ReleasePointer(Vector2 position, int button) {
    pointer_ = position;
    source_.Enqueue(InputEvent::Pointer(InputEventType::PointerUp, button, position));
}

void ScriptedInput::Click(Vector2 position, int button) {
    // The press has to be queued first, because the latch ignores a release of a button that is
    // not held.
    PressPointer(position, button);
    ReleasePointer(position, button);
}

Vector2& ScriptedInput::FingerPosition(int fingerId) {
    for (Finger& finger : fingers_) {
        if (finger.id == fingerId) {
            return finger.position;
        }
    }
    // An id not seen before gets a default position. Entries stay after the touch ends, and adding
    // one may move the others, so the returned reference must be used before the next call.
    fingers_.push_back(Finger{fingerId, Vector2()});
    return fingers_.back().position;
}

void ScriptedInput::BeginTouch(int fingerId, Vector2 position) {
    FingerPosition(fingerId) = position;
    source_.Enqueue(InputEvent::Touch(InputEventType::TouchBegan, fingerId, position));
}

void ScriptedInput::MoveTouch(int fingerId, Vector2 position) {
    FingerPosition(fingerId) = position;
    source_.Enqueue(InputEvent::Touch(InputEventType::TouchMoved, fingerId, position));
}

void ScriptedInput::HoldTouch(int fingerId) {
    source_.Enqueue(
        InputEvent::Touch(InputEventType::TouchStationary, fingerId, FingerPosition(fingerId)));
}

void ScriptedInput::EndTouch(int fingerId) {
    EndTouch(fingerId, FingerPosition(fingerId));
}

void ScriptedInput::EndTouch(int fingerId, Vector2 position) {
    FingerPosition(fingerId) = position;
    source_.Enqueue(InputEvent::Touch(InputEventType::TouchEnded, fingerId, position));
}

void ScriptedInput::CancelTouch(int fingerId) {
    source_.Enqueue(
        InputEvent::Touch(InputEventType::TouchCanceled, fingerId, FingerPosition(fingerId)));
}

void ScriptedInput::PressKey(KeyCode key) {
    source_.Enqueue(InputEvent::Key(InputEventType::KeyDown, key));
}

void ScriptedInput::ReleaseKey(KeyCode key) {
    source_.Enqueue(InputEvent::Key(InputEventType::KeyUp, key));
}

}  // namespace engine
