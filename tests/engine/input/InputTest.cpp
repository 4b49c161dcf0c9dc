/*
 * Drives the static Input queries through a scripted source and checks what each engine tick makes
 * visible. A test queues pointer, key or touch events on the fixture's script, calls Tick to latch
 * them, and then reads Input. Held buttons, live touches and axis values carry over from tick to
 * tick, so a test is one running sequence and its later expectations depend on the earlier steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

// Seconds per tick for the tests that depend on the order of frames but not on their length.
constexpr double kFrame = 0.1;

class InputTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the engine exists before the script is built and
    // outlives it. The script is handed no engine here, so keep this order.
    Engine engine;
    ScriptedInput script;
};

// Groups the three queries for one button so that a single EXPECT_EQ checks them together and a
// failure shows all three.
struct PointerFlags {
    bool down, held, up;
    friend bool operator==(const PointerFlags&, const PointerFlags&) = default;
};

// The values fill the fields by position, so their order must stay down, held, up.
PointerFlags Button0() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct for failures to print readable flags.
std::ostream& operator<<(std::ostream& out, const PointerFlags& f) {
    return out << "{down " << f.down << ", held " << f.held << ", up " << f.up << "}";
}

TEST_F(InputTest, EventsShowOnlyAtTheNextLatchAndInOrder) {
    script.PressPointer({10, 20});
    script.MovePointer({30, 40});
    EXPECT_FALSE(Input::GetMouseButton(0)) << "nothing changes before the latch";
    engine.Tick(kFrame);
    EXPECT_EQ(Button0(), (PointerFlags{true, true, false}));
    EXPECT_EQ(Input::MousePosition(), Vector3(30, 40, 0)) << "the last event's position wins";

    engine.Tick(kFrame);
    EXPECT_EQ(Button0(), (PointerFlags{false, true, false})) << "held with no new event";

    script.ReleasePointer();
    script.PressPointer({50, 60});
    engine.Tick(kFrame);
    // The button was already held, so the release sets up, the press after it sets down, and the
    // button ends the frame held.
    EXPECT_EQ(Button0(), (PointerFlags{true, true, true})) << "released and pressed again";
    // This query gives the state after the last event of the frame, while GetMouseButton also
    // counts a press that has already ended. Here both are true; a click within one frame tells
    // them apart.
    EXPECT_TRUE(engine.GetFacility<InputSource>().IsMouseButtonHeldAfterLatch(0));

    // A second press while held and a stray release are both ignored.
    script.PressPointer({1, 1});
    script.ReleasePointer(1);
    engine.Tick(kFrame);
    EXPECT_EQ(Button0(), (PointerFlags{false, true, false}));
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
}

TEST_F(InputTest, APressAndAReleaseInOneFrameBothShowAndReadAsHeld) {
    script.Click({5, 5});
    engine.Tick(kFrame);
    // Held is true although the button is up again by the end of the frame, so code that polls
    // only GetMouseButton still notices a quick click.
    EXPECT_EQ(Button0(), (PointerFlags{true, true, true}));
    EXPECT_FALSE(engine.GetFacility<InputSource>().IsMouseButtonHeldAfterLatch(0));
    // No key was pressed: a pointer button alone is enough for AnyKey.
    EXPECT_TRUE(Input::AnyKey());
    engine.Tick(kFrame);
    EXPECT_EQ(Button0(), (PointerFlags{false, false, false}));
    EXPECT_FALSE(Input::AnyKey());

    // Keys follow the same rule as pointer buttons: a tap within one frame sets down, held and up
    // together.
    script.PressKey(KeyCode::Space);
    script.ReleaseKey(KeyCode::Space);
    engine.Tick(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, TouchesGoFromBeganThroughStationaryToEndedThenVanish) {
    script.BeginTouch(7, {100, 100});
    script.BeginTouch(3, {200, 50});
    engine.Tick(kFrame);
    ASSERT_EQ(Input::TouchCount(), 2);
    // Finger 7 began first and keeps index 0, so touches are not sorted by finger id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7) << "platform order";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);

    script.MoveTouch(7, {110, 100});
    script.MoveTouch(7, {120, 105});
    engine.Tick(kFrame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta runs from the position at the previous tick: (120, 105) - (100, 100) = (20, 5).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 5)) << "moves of one frame add up";
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 105));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    engine.Tick(kFrame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    script.EndTouch(7);
    script.CancelTouch(3);
    engine.Tick(kFrame);
    // A finished touch stays listed for one tick so that its last phase can be read, and it is
    // gone at the tick after.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 105));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);

    engine.Tick(kFrame);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "touches do not drive the mouse";
}

// A touch has one phase per frame, so a tap cannot show Began and Ended together. The move is
// folded into the Began frame, giving (12, 10), and the end is held over to the next tick.
TEST_F(InputTest, ATapWithinOneFrameReadsBeganThenEnded) {
    script.BeginTouch(1, {10, 10});
    script.MoveTouch(1, {12, 10});
    script.EndTouch(1);
    script.BeginTouch(2, {50, 50});
    engine.Tick(kFrame);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began) << "other fingers are not held back";

    // The same finger id begins again before its end was seen: that begin waits one more frame.
    script.BeginTouch(1, {70, 70});
    engine.Tick(kFrame);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));

    engine.Tick(kFrame);
    ASSERT_EQ(Input::TouchCount(), 2);
    // The old entry of finger 1 is gone and its new touch joins at the back, so finger 2 moves up
    // to index 0. Callers must follow a touch by finger id, not by index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(70, 70));
}

TEST_F(InputTest, AxesMoveTowardThePressedValueAtThreeUnitsPerSecondOfUnscaledTime) {
    // With scaled time stopped, an axis that still moves must be using the unscaled frame time.
    engine.Settings().timeScale = 0.0f;
    script.PressKey(KeyCode::D);
    engine.Tick(0.1);
    // Three units per second for 0.1 s gives 0.3, and the next 0.2 s adds 0.6. After that another
    // 0.6 would reach 1.5, so the value stops at 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    engine.Tick(0.2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.9f);
    engine.Tick(0.2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "capped at the pressed value";

    script.PressKey(KeyCode::LeftArrow);
    engine.Tick(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "opposite keys cancel";
    // The target is now 0, so the value falls from 1 by 3 * 0.1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.7f);
    script.ReleaseKey(KeyCode::D);
    engine.Tick(0.2);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // The raw value jumps to -1 at once, but the smoothed one only falls by 0.6, from 0.7 to 0.1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.1f, 1e-6f) << "through zero toward -1";
    script.ReleaseKey(KeyCode::LeftArrow);
    engine.Tick(0.1);
    // A full step of 0.3 would overshoot to -0.2, so the value stops at its target, 0.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-6f);

    script.PressKey(KeyCode::W);
    script.ReleaseKey(KeyCode::W);
    engine.Tick(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f)
        << "a key tapped within a frame counts in it";
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.3f);
    engine.Tick(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    // The tap pulled the axis toward 1 for a single frame; with the key up the target is 0 again
    // and one step of 0.3 brings it back.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsReportedOncePerName) {
    // Created before the first read so that the reports fall within its lifetime.
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // GetAxis and GetAxisRaw both asked for this name, yet there is one report, so the two share
    // the record of names already reported.
    EXPECT_EQ(log.Count(LogLevel::Error, "Mouse X"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Jump"), 1);
}

TEST_F(InputTest, ATouchIndexOrPointerButtonOutOfRangeIsAnException) {
    using ::testing::HasSubstr;
    using ::testing::ThrowsMessage;
    script.BeginTouch(7, {100, 100});
    engine.Tick(kFrame);
    ASSERT_EQ(Input::TouchCount(), 1);
    // With one touch the only valid index is 0, so these are the nearest values on either side.
    for (int index : {-1, 1}) {
        EXPECT_THAT([&] { Input::GetTouch(index); },
                    ThrowsMessage<ArgumentOutOfRangeException>(HasSubstr("GetTouch: index " + std::to_string(index) + " is outside 0..0")));
    }
    for (int button : {-1, kMouseButtonCount}) {
        EXPECT_THAT([&] { Input::GetMouseButtonDown(button); },
                    ThrowsMessage<ArgumentOutOfRangeException>(HasSubstr("there is no pointer button " + std::to_string(button))));
        EXPECT_THROW(Input::GetMouseButton(button), ArgumentOutOfRangeException);
        EXPECT_THROW(Input::GetMouseButtonUp(button), ArgumentOutOfRangeException);
    }
    // The rejected calls leave the latched touch as it was.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
}

}  // namespace
}  // namespace engine
