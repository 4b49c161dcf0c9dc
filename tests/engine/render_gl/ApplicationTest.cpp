/*
 * Drives an Application with synthetic SDL events and checks what the engine makes of them. The
 * Push helpers put events in SDL's queue, app.Step() takes them in and runs one frame, and the
 * tests then read Input, Screen and the frame count. State carries over from one Step to the next,
 * so the order of pushes and steps within a test matters. The fixtures supply an application ready
 * to step, while the ApplicationRunTest cases build their own from changed settings and, apart
 * from the one about an unopened application, call Open before anything else.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "GlTestSupport.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"

namespace engine {
namespace {

// SDL window coordinates: top-left origin.
void PushMouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    // Fields not set below stay zero. SDL_PushEvent copies the event into the queue, so a local is
    // enough.
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// The event's button mask stays 0, so a motion does not itself say that a button is held; that
// follows from the button events pushed before it.
void PushMouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

// Only the keycode is filled in and the scancode stays unknown, so these tests exercise the
// mapping from keycodes.
void PushKey(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

// Takes the real window's ID, so that the event names the window it is meant for.
void PushWindowEvent(SDL_Window* window, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = what;
    SDL_PushEvent(&event);
}

class ApplicationTest : public GlTest {};

TEST_F(ApplicationTest, OpensAtTheRequestedSizeAndKeepsTheScreenSize) {
    EXPECT_EQ(Screen::Width(), kTestWidth);
    EXPECT_EQ(Screen::Height(), kTestHeight);
    EXPECT_EQ(app.Renderer().Width(), kTestWidth);
    EXPECT_FALSE(app.Renderer().DeviceDescription().empty());
    EXPECT_TRUE(app.Step());
    // One Step is one frame, and its length is the fixed 1/60 s however long the step really took.
    EXPECT_EQ(engine.FrameCount(), 1);
    EXPECT_FLOAT_EQ(engine.UnscaledDeltaTime(), 1.0f / 60.0f) << "the fixed frame time";
}

TEST_F(ApplicationTest, MouseAndKeysBecomePointerAndKeyInput) {
    PushMouseMotion(30, 40);
    PushMouseButton(true, 10, 20);
    PushKey(true, SDLK_w);
    PushKey(true, SDLK_F1);  // not one of the engine's keys
    app.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The press comes after the motion, so its position (10, 20) wins over (30, 40). SDL counts
    // rows from the top and Input from the bottom: in a window 200 high, row 20 becomes 200 - 1 -
    // 20 = 179.
    EXPECT_EQ(Input::MousePosition(), Vector3(10.0f, kTestHeight - 1 - 20.0f, 0.0f))
        << "pixels from the bottom-left";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_EQ(Input::TouchCount(), 0) << "the mouse is no finger on the desktop";

    // W has not been released since the last step, so this repeat must leave it held without a
    // second key-down.
    PushKey(true, SDLK_w, true);
    PushMouseButton(false, 12, 22);
    PushMouseButton(true, 12, 22, SDL_BUTTON_RIGHT);
    app.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W)) << "repeats are dropped";
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The right button is index 1 here, although SDL numbers it 3.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));

    // Losing focus lets go of everything held.
    PushWindowEvent(app.Window(), SDL_WINDOWEVENT_FOCUS_LOST);
    app.Step();
    // W and the right button were still held, and no release event was pushed for either. The
    // focus loss alone must produce both releases.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // The releases last one frame, so a further step is needed before nothing is reported.
    app.Step();
    EXPECT_FALSE(Input::AnyKey());
}

class PhoneApplicationTest : public GlTest {
protected:
    // Static because it is called to make the base class's argument, before the base object
    // exists.
    static EngineSettings Phone() {
        EngineSettings settings;
        settings.isEditor = false;
        settings.isMobilePlatform = true;
        return settings;
    }
    PhoneApplicationTest() : GlTest(Phone()) {}
};

TEST_F(PhoneApplicationTest, TheMouseStandsInForOneFinger) {
    ASSERT_TRUE(Platform::IsMobilePlatform());
    PushMouseButton(true, 50, 60);
    app.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The same flip as for the pointer: the row counted from the top becomes a height from the
    // bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50.0f, kTestHeight - 1 - 60.0f));
    EXPECT_FALSE(Input::GetMouseButton(0)) << "no pointer events on a phone";

    PushMouseMotion(55, 60);
    app.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (50, 60) to (55, 60), so the delta is 5 across and 0 up.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5.0f, 0.0f));

    PushMouseButton(false, 55, 60);
    app.Step();
    // An ended touch is still listed in the frame it ends, so game code can see the phase; it is
    // gone a step later.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // Motion without the button is no touch; the right button is none either.
    PushMouseMotion(70, 70);
    PushMouseButton(true, 70, 70, SDL_BUTTON_RIGHT);
    app.Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    // Focus loss cancels a touch in progress.
    PushMouseButton(true, 20, 20);
    app.Step();
    PushWindowEvent(app.Window(), SDL_WINDOWEVENT_FOCUS_LOST);
    app.Step();
    // As with Ended, the cancelled touch stays listed for this one frame.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(ApplicationTest, ClosingTheWindowEndsTheRun) {
    EXPECT_TRUE(app.Step());
    PushWindowEvent(app.Window(), SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(app.Step());
    EXPECT_TRUE(app.HasEnded());
    // The first Step counted one frame. The second sees the close and returns false before
    // counting another.
    EXPECT_EQ(engine.FrameCount(), 1) << "the frame after the close is not run";
}

TEST(ApplicationRunTest, RunsTheAskedFramesAndWritesTheLastOne) {
    Engine engine;
    ApplicationSettings settings = TestAppSettings();
    // Run goes on until something ends it; the frame limit does so here, as no close event is
    // pushed.
    settings.maxFrames = 3;
    settings.screenshotPath = (std::filesystem::temp_directory_path() /
                               ("app_run_" + std::to_string(SDL_GetTicks64()) + ".png"))
                                  .string();
    Application app(engine, settings);
    std::string error;
    // FAIL returns from the test, so Run is not reached on an application that did not open, where
    // it would throw.
    if (!app.Open(error)) {
        FAIL() << "no OpenGL 3.3 core context can be made (Mesa comes with scripts/install-deps.sh): " << error;
    }
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 3);
    EXPECT_EQ(engine.FrameCount(), 3);
    // Three fixed frames of 1/60 s make 0.05 s of game time.
    EXPECT_NEAR(engine.GameTime(), 3.0 / 60.0, 1e-6);
    ASSERT_TRUE(std::filesystem::exists(settings.screenshotPath));
    const auto image = Texture2D::LoadFromFile(settings.screenshotPath);
    std::filesystem::remove(settings.screenshotPath);
    EXPECT_EQ(image->Width(), kTestWidth);
    EXPECT_EQ(image->Height(), kTestHeight);
}

TEST(ApplicationRunTest, TheWindowOpensAndResizesNoSmallerThanItsMinimum) {
    Engine engine;
    ApplicationSettings settings = TestAppSettings();
    // Both sides are below the minimum, so 320 x 200 must open as 400 x 240.
    settings.width = 320;
    settings.height = 200;
    settings.minimumWidth = 400;
    settings.minimumHeight = 240;
    Application app(engine, settings);
    std::string error;
    if (!app.Open(error)) {
        FAIL() << "no OpenGL 3.3 core context can be made (Mesa comes with scripts/install-deps.sh): " << error;
    }
    app.Step();
    EXPECT_EQ(Screen::Width(), 400);
    EXPECT_EQ(Screen::Height(), 240);
    // Each side is held to its minimum separately: the width 100 is raised to 400, while the
    // height 500 is kept.
    SDL_SetWindowSize(app.Window(), 100, 500);
    app.Step();
    EXPECT_EQ(Screen::Width(), 400);
    EXPECT_EQ(Screen::Height(), 500);
}

TEST(ApplicationRunTest, AnApplicationThatIsNotOpenCannotRun) {
    Engine engine;
    // Open is deliberately not called, so there is no window or renderer to use.
    Application app(engine, TestAppSettings());
    EXPECT_THROW(app.Run(), InvalidOperationException);
    EXPECT_THROW(app.Step(), InvalidOperationException);
    EXPECT_THROW(app.Renderer(), InvalidOperationException);
}

TEST(ApplicationRunTest, AnUnwritableScreenshotFailsTheRun) {
    Engine engine;
    ApplicationSettings settings = TestAppSettings();
    settings.maxFrames = 1;
    // The folder does not exist, so the file cannot be made. Run reports that through its return
    // value, not by throwing.
    settings.screenshotPath = "/nonexistent-dir/shot.png";
    Application app(engine, settings);
    std::string error;
    if (!app.Open(error)) {
        FAIL() << "no OpenGL 3.3 core context can be made (Mesa comes with scripts/install-deps.sh): " << error;
    }
    LogCapture log;
    EXPECT_EQ(app.Run(), 1);
}

}  // namespace
}  // namespace engine
