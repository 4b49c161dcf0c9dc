#pragma once
// InputSource: the per-engine facility behind Input. The platform application and test scripts
// feed it the same way, by queueing InputEvents; once per frame, in the InputLatch slot, the
// queued events are applied in order and the frame's state is latched. Between latches the state
// does not change, whatever is queued. Call it from the frame loop's thread only.
//
// Rules of the latch:
// - Pointer buttons 0..kMouseButtonCount-1 (0 is the primary one). A press and a release queued
//   for the same frame both show in that frame: GetMouseButtonDown and GetMouseButtonUp are both
//   true, and GetMouseButton is true as well, because it answers "held at the end of the frame, or
//   pressed in this frame". So a quick tap is never lost, and code that wants a press, a held
//   button and a release sees all three. Keys follow the same rule (GetKey / GetKeyDown /
//   GetKeyUp). A press of a button already held, or a release of one not held, is ignored.
// - MousePosition is the position of the last pointer event (z is 0).
// - Touches keep the order in which they began. A touch with no event in a later frame reads as
//   Stationary with a zero delta; an Ended or Canceled touch is listed in that one frame and gone
//   in the next. A finger changes phase at most once per frame in a way that hides another: a
//   finger that begins and ends within one frame reads Began in that frame and Ended (or
//   Canceled) in the next, and a finger id that ends and begins again within one frame begins in
//   the next; the held-back events are applied first at the next latch. Moves within a frame add
//   up into one delta; a move in the frame a touch began keeps the Began phase. Events for a
//   finger that is not down are ignored, and a begin for a finger that is down reads as a move.
// - Touches and the mouse are separate: touches do not drive the mouse buttons, nor the reverse.
// - Axes "Horizontal" (D / right arrow +1, A / left arrow -1) and "Vertical" (W / up arrow +1,
//   S / down arrow -1): the raw value is -1, 0 or 1 from the keys that read as held (opposite
//   keys cancel); the smoothed value moves toward the raw value at 3 units per second of unscaled
//   frame time (toward 0 at the same rate when no key is held) and stays in -1..1. Any other axis
//   name reads 0 and logs one error per name.
// - AnyKey: a key or a pointer button reads as held.

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

inline constexpr int kMouseButtonCount = 5;

class InputSource final : public Facility {
public:
    explicit InputSource(Engine& engine);
    ~InputSource() override;
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // The current engine's input source.
    static InputSource& Instance();

    // Queues an event for the next latch. Pointer buttons outside 0..kMouseButtonCount-1 and
    // KeyCode::None are dropped.
    void Enqueue(const InputEvent& event);

    // Applies the queued events and advances the axes; the engine runs this in InputLatch.
    void Latch();

    // Buttons 0..kMouseButtonCount-1; any other is an ArgumentOutOfRangeException, here and in
    // IsMouseButtonHeldAfterLatch.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Whether the button was held when the frame's events were applied (a press released within
    // the frame reads false here, unlike GetMouseButton).
    bool IsMouseButtonHeldAfterLatch(int button) const;
    Vector3 MousePosition() const noexcept {
        return Vector3(mousePosition_.x, mousePosition_.y, 0.0f);
    }

    int TouchCount() const noexcept { return static_cast<int>(touches_.size()); }
    // ArgumentOutOfRangeException unless index is in 0..TouchCount()-1.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const noexcept { return touches_; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool AnyKey() const;

    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name);

private:
    struct Axis {
        KeyCode positive[2];
        KeyCode negative[2];
        float value = 0.0f;
    };

    void Apply(const InputEvent& event, std::vector<int>& frozenFingers);
    void ApplyTouch(const InputEvent& event, std::vector<int>& frozenFingers);
    Touch* FindTouch(int fingerId);
    float Raw(const Axis& axis) const;
    Axis* FindAxis(std::string_view name);

    Engine& engine_;
    HookId hook_ = 0;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> heldBack_;  // touch events carried over to the next latch
    std::vector<InputEvent> applying_;  // the batch of the latch in progress

    std::bitset<kMouseButtonCount> mouseHeld_;
    std::bitset<kMouseButtonCount> mouseDown_;
    std::bitset<kMouseButtonCount> mouseUp_;
    Vector2 mousePosition_;

    std::vector<Touch> touches_;
    std::vector<int> frozenFingers_;

    std::bitset<kKeyCodeCount> keyHeld_;
    std::bitset<kKeyCodeCount> keyDown_;
    std::bitset<kKeyCodeCount> keyUp_;

    Axis horizontal_;
    Axis vertical_;
    std::vector<std::string> reportedAxes_;
};

}  // namespace engine
