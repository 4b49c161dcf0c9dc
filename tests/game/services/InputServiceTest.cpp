/*
 * Feeds scripted pointer and touch input to the click, swipe and touch modules and checks which
 * events they raise in which frame. The base fixture sets up an engine, a 1000 by 500 screen and a
 * camera, and each derived fixture subscribes to one module and records its events. Scripted input
 * is seen at the next tick, so tests script a change, call Frame and then read the records; moving
 * a Frame call changes what is tested. The last test runs all three modules through a service
 * owned by a container.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CodeBase/Logic/General/Services/Input/InputService.h"
#include "CodeBase/Logic/General/Services/Input/Modules/ClickInputModule.h"
#include "CodeBase/Logic/General/Services/Input/Modules/SwipeInputModule.h"
#include "CodeBase/Logic/General/Services/Input/Modules/TouchInputModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/di/Container.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {
namespace {

using engine::Vector2;
using engine::Vector3;

// The swipe test's factor of 0.7 per frame is worked out from this value, so the two must change
// together.
constexpr double kFrame = 0.02;

// Rounds to whole pixels so that events can be compared as exact strings.
std::string Format(const char* what, Vector2 p) {
    return std::string(what) + " " + std::to_string(std::lround(p.x)) + "," +
           std::to_string(std::lround(p.y));
}

class InputTestBase : public ::testing::Test {
protected:
    InputTestBase() {
        // With this size a viewport coordinate is x / 1000 and y / 500 for a full-screen camera;
        // the expected values in the tests below rest on it.
        engine::Screen::SetSize(1000, 500);
        cameraObject = engine::SceneObject::Create("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
    }

    void Frame() { engine.Tick(kFrame); }

    engine::Engine engine;
    engine::ScriptedInput script;
    // Owned by the scene, as is the camera component; neither pointer may be used once the object
    // has been destroyed.
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<std::string> log;
};

class ClickInputModuleTest : public InputTestBase {
protected:
    ClickInputModuleTest() {
        click.OnClickDown().Add([this](Vector2 p) { log.push_back(Format("down", p)); });
        click.OnClick().Add([this](Vector2 p) { log.push_back(Format("click", p)); });
        click.OnClickUp().Add([this](Vector2 p) { log.push_back(Format("up", p)); });
    }

    // Being a member of the derived class, it is destroyed before the log its handlers write to
    // and before the engine.
    ClickInputModule click;
};

TEST_F(ClickInputModuleTest, PressHoldAndReleaseOverFrames) {
    script.PressPointer({10, 20});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down 10,20", "click 10,20"}));
    EXPECT_TRUE(click.IsClickPressed());

    log.clear();
    script.MovePointer({30, 40});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"click 30,40"}));

    log.clear();
    script.ReleasePointer({50, 60});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"up 50,60"}));
    EXPECT_FALSE(click.IsClickPressed());

    log.clear();
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(ClickInputModuleTest, APressAndAReleaseInOneFrameRaiseAllThreeInThatFrame) {
    script.Click({10, 20});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down 10,20", "click 10,20", "up 10,20"}));
    EXPECT_FALSE(click.IsClickPressed());
}

// Positions are compared in viewport units: 1001 / 1000 = 1.001 is outside, while exactly 1 still
// counts as inside. A click that is seen logs three events, down, click and up; one outside logs
// none.
TEST_F(ClickInputModuleTest, OnlyTheRightAndTopEdgesBoundWhatIsSeen) {
    struct Case {
        Vector2 position;
        bool seen;
    };
    const Case cases[] = {
        {{1000, 500}, true},   // viewport (1, 1)
        {{1001, 100}, false},  // x above 1
        {{100, 501}, false},   // y above 1
        {{-50, -20}, true},    // no lower bound
    };
    for (const Case& c : cases) {
        log.clear();
        script.Click(c.position);
        Frame();
        EXPECT_EQ(log.size(), c.seen ? 3u : 0u) << c.position;
    }
}

TEST_F(ClickInputModuleTest, AReleaseMissedPastTheEdgeLeavesThePressStanding) {
    script.PressPointer({100, 100});
    Frame();
    // 1200 / 1000 = 1.2 lies beyond the right edge, so the module ignores this release and still
    // believes the pointer is down.
    script.ReleasePointer({1200, 100});
    Frame();
    EXPECT_TRUE(click.IsClickPressed());

    log.clear();
    script.PressPointer({200, 100});
    Frame();
    // Without a position, the release happens where the pointer last was, hence "up 200,100".
    script.ReleasePointer();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"click 200,100", "up 200,100"}))
        << "the next press raises no OnClickDown";
}

TEST_F(ClickInputModuleTest, WithoutAMainCameraTheScreenIsTheView) {
    // The view is now 500 pixels wide, so x = 700 maps to 700 / 500 = 1.4 and is outside. Once the
    // camera is gone, the same point is 700 / 1000 = 0.7 of the screen and is inside.
    camera->SetRect(engine::Rect(0.0f, 0.0f, 0.5f, 1.0f));
    script.Click({700, 100});
    Frame();
    EXPECT_TRUE(log.empty()) << "past the right edge of the half-width camera";

    engine::Object::Destroy(cameraObject);
    // Lets the destruction take effect before the next click is scripted.
    Frame();
    script.Click({700, 100});
    Frame();
    EXPECT_EQ(log.size(), 3u) << "inside the screen";
    log.clear();
    script.Click({1001, 100});
    Frame();
    EXPECT_TRUE(log.empty()) << "past the screen's right edge";
}

class SwipeInputModuleTest : public InputTestBase {
protected:
    SwipeInputModuleTest() {
        swipe.OnSwipe().Add([this](Vector3 position, Vector3 delta) {
            positions.push_back(position);
            deltas.push_back(delta);
        });
    }

    SwipeInputModule swipe;
    std::vector<Vector3> positions;
    std::vector<Vector3> deltas;
};

TEST_F(SwipeInputModuleTest, APointerHeldStillKeepsSwipingWithAShrinkingDelta) {
    script.PressPointer({100, 100});
    Frame();
    EXPECT_TRUE(deltas.empty());

    script.MovePointer({300, 100});
    Frame();
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_EQ(positions[0], Vector3(300, 100, 0));
    // (100 - 300) / 1000 = -0.2: the delta is in viewport units and points against the movement.
    EXPECT_FLOAT_EQ(deltas[0].x, -0.2f) << "from the pointer back to the press point";
    EXPECT_FLOAT_EQ(deltas[0].y, 0.0f);

    // The pointer rests at 300 while the gap shrinks from -0.2 to -0.14, then -0.098, and about
    // -0.034 after the fifth frame. It keeps its sign, so the preview never overshoots.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    ASSERT_EQ(deltas.size(), 6u);
    for (std::size_t i = 1; i < deltas.size(); ++i) {
        // Each frame the preview closes 15 × 0.02 = 30% of the remaining gap.
        EXPECT_NEAR(deltas[i].x, deltas[i - 1].x * 0.7f, 1e-6f) << i;
        EXPECT_LT(deltas[i].x, 0.0f) << i;
    }

    script.ReleasePointer();
    Frame();
    Frame();
    EXPECT_EQ(deltas.size(), 6u) << "nothing at the release or after it";
}

TEST_F(SwipeInputModuleTest, ASwipeStartsOnlyBeyondTheStartRange) {
    // Screen 1000 wide: 20 px from x = 0 is a viewport distance of exactly 0.02.
    struct Case {
        float x;
        bool swipes;
    };
    // The limit itself does not count: 20.5 pixels give 0.0205 and start a swipe. It then reports
    // once in each of the two frames after the move, hence 2 deltas.
    const Case cases[] = {{20.0f, false}, {20.5f, true}};
    for (const Case& c : cases) {
        deltas.clear();
        script.PressPointer({0, 250});
        Frame();
        script.MovePointer({c.x, 250});
        Frame();
        Frame();
        EXPECT_EQ(deltas.size(), c.swipes ? 2u : 0u) << c.x;
        // Ends the press so that the next case starts from a new press point.
        script.ReleasePointer();
        Frame();
    }
}

TEST_F(SwipeInputModuleTest, ANewPressEndsTheSwipe) {
    script.PressPointer({100, 100});
    Frame();
    script.MovePointer({300, 100});
    Frame();
    script.ReleasePointer();
    Frame();
    deltas.clear();

    // 600 is half a screen from the old press point at 100. Had that point survived the release,
    // this press would count as a swipe at once.
    script.PressPointer({600, 100});
    Frame();
    Frame();
    EXPECT_TRUE(deltas.empty());
}

class TouchInputModuleTest : public InputTestBase {
protected:
    struct Record {
        std::string what;
        Vector2 position;
        // Identifies the touch record, not the finger: it stays the same when another finger
        // continues the record.
        int id;
    };

    TouchInputModuleTest() {
        touch.OnTouchDown().Add([this](Vector2 p, int id) { records.push_back({"down", p, id}); });
        touch.OnTouch().Add([this](Vector2 p, int id) { records.push_back({"touch", p, id}); });
        touch.OnTouchUp().Add([this](Vector2 p, int id) { records.push_back({"up", p, id}); });
    }

    // Leaves out the ids, so tests that care about them compare them separately.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Record& r : records) {
            kinds.push_back(Format(r.what.c_str(), r.position));
        }
        return kinds;
    }

    TouchInputModule touch;
    std::vector<Record> records;
};

TEST_F(TouchInputModuleTest, FingersApartGetRecordsOfTheirOwnAndACloseOneTakesOver) {
    struct Case {
        float gap;
        std::vector<std::string> expected;
    };
    // At 100 pixels the fingers count as apart, at 99 as close. In the close case the second
    // finger takes over the first one's record, so there is a single "down", and the following
    // "touch" is at 100 + 99 = 199.
    const Case cases[] = {
        {100.0f, {"down 100,100", "down 200,100", "touch 100,100", "touch 200,100"}},
        {99.0f, {"down 100,100", "touch 199,100"}},
    };
    for (const Case& c : cases) {
        records.clear();
        script.BeginTouch(0, {100, 100});
        script.BeginTouch(1, {100 + c.gap, 100});
        Frame();
        Frame();
        EXPECT_EQ(Kinds(), c.expected) << c.gap;

        script.EndTouch(0);
        script.EndTouch(1);
        // Clears out the old records before the next case: they are kept for two frames after the
        // lift and then dropped one per frame, so two records need four frames.
        for (int i = 0; i < 4; ++i) {
            Frame();
        }
    }
}

TEST_F(TouchInputModuleTest, ALiftedFingerPutDownCloseContinuesItsRecord) {
    script.BeginTouch(0, {100, 100});
    Frame();
    ASSERT_EQ(records.size(), 1u);
    const int id = records[0].id;

    // The finger lifts at 120 and another lands at 150, 30 pixels away and well under the limit of
    // 100. The record therefore goes on with no "up" and no second "down", and the landing itself
    // raises nothing.
    script.EndTouch(0, {120, 100});
    Frame();
    script.BeginTouch(1, {150, 100});
    Frame();
    script.MoveTouch(1, {160, 100});
    Frame();
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"down 100,100", "touch 160,100"}));
    EXPECT_EQ(records.back().id, id);

    records.clear();
    script.EndTouch(1);
    Frame();
    Frame();
    EXPECT_TRUE(records.empty()) << "kept through the frame after the end";
    Frame();
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"up 160,100"}));
    EXPECT_EQ(records[0].id, id);
}

TEST_F(TouchInputModuleTest, RecordsStaleInOneFrameAreDroppedOnePerFrame) {
    script.BeginTouch(0, {100, 100});
    script.BeginTouch(1, {400, 100});
    Frame();
    script.EndTouch(0);
    script.EndTouch(1);
    Frame();
    Frame();
    // Two frames have passed since the lift, so both records are due; the next two frames drop
    // them in the order they were created.
    records.clear();

    Frame();
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"up 100,100"}));
    Frame();
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"up 100,100", "up 400,100"}));
}

TEST_F(InputTestBase, TheServiceModulesTickFromTheContainerStartUntilItsDisposal) {
    const std::shared_ptr<engine::Container> container = engine::Container::Create();
    // Binding IDisposable as well lets the container's Dispose reach the service.
    container->Bind<InputService>().To<IInputService, engine::IDisposable>().AsSingle();
    container->Start();
    const std::shared_ptr<IInputService> service = container->Resolve<IInputService>();
    int events = 0;
    service->ClickInputModule().OnClickDown().Add([&](Vector2) { ++events; });
    service->TouchInputModule().OnTouchDown().Add([&](Vector2, int) { ++events; });
    service->SwipeInputModule().OnSwipe().Add([&](Vector3, Vector3) { ++events; });

    script.PressPointer({100, 100});
    script.BeginTouch(0, {100, 100});
    Frame();
    script.MovePointer({400, 100});
    Frame();
    // One click down, one touch down, and one swipe from the move of 300 / 1000 = 0.3, which is
    // past the start range.
    EXPECT_EQ(events, 3);

    container->Dispose();
    // `service` still holds the object, so the modules and their handlers remain alive; the
    // silence shows that ticking has stopped. The new touch is 500 pixels from the first, so a
    // running module would have given it a record of its own.
    script.ReleasePointer();
    script.PressPointer({100, 100});
    script.BeginTouch(1, {600, 100});
    Frame();
    script.MovePointer({400, 100});
    Frame();
    EXPECT_EQ(events, 3);
}

}  // namespace
}  // namespace CodeBase
