#pragma once
// Application: the desktop platform of a run. It opens an SDL2 window with an OpenGL 3.3 core
// context, attaches a GlRenderer to the engine, feeds SDL's events to the engine's input, and
// runs the frame loop.
//
// Rules chosen here:
// - Video: SDL's video driver as SDL_VIDEODRIVER says, else its default. When SDL_VIDEODRIVER is
//   not set and there is no display (on Linux neither DISPLAY nor WAYLAND_DISPLAY), or the
//   default driver gives no window or context, SDL's offscreen driver, which makes a real
//   context through EGL (Mesa's llvmpipe without a GPU). SDL also takes that driver by itself
//   when the display named cannot be reached (DISPLAY naming no server). Rendering is the same
//   either way; OffscreenFallback tells every one of these cases.
// - Screen::SetSize follows the window's drawable size, checked at every frame; the renderer's
//   framebuffer is that size.
// - Input, as pixels from the bottom-left of the drawable: mouse buttons (left 0, right 1,
//   middle 2, back 3, forward 4), mouse motion and keys (KeyCode's set; key repeats dropped)
//   become pointer and key events. On a phone run (Platform::IsMobilePlatform(), read at each
//   event) the left mouse button stands in for one finger instead: press, drag and release are
//   a touch that begins, moves and ends, and the mouse makes no pointer events; touchscreen
//   fingers become touches too. Otherwise touchscreen fingers reach the game as the mouse SDL
//   makes of them. Finger ids are the smallest ones free. When the window loses focus, held
//   keys and buttons are released and touches canceled, so nothing stays stuck.
// - Frame time: the real time between the starts of this frame and the previous one (the first
//   frame counts 1/60 s), or the fixed frame time when one is set.
// - Pacing: with a fixed frame time frames run back to back (recorded and test runs). Otherwise
//   Platform::TargetFrameRate(), read at every frame: above 0 each frame waits until its share
//   of a second is up; -1 or 0 follows the display's vertical sync (back to back where there is
//   none, as offscreen).
// - The run ends when the window is closed, Quit() is called, or maxFrames frames have run; Run
//   then writes the screenshot when one was asked for.
//
// The engine must outlive the application, and is made current at every frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

struct ApplicationSettings {
    std::string title = "Bonefall";
    int width = 1280;
    int height = 720;
    // The smallest size the window can be resized to (0: no limit); it also opens no smaller.
    int minimumWidth = 0;
    int minimumHeight = 0;
    // No visible window (tests, benchmarks); the frame is still drawn.
    bool hidden = false;
    // Seconds per frame; 0 ticks with the real frame time.
    double fixedDeltaTime = 0.0;
    // Frames to run before the run ends; 0 runs until the window closes.
    int maxFrames = 0;
    // A PNG of the last frame is written here when the run ends (empty: none).
    std::string screenshotPath;
};

class Application {
public:
    Application(Engine& engine, ApplicationSettings settings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window, its context and the renderer; false with the reason in `error` when no
    // OpenGL 3.3 core context can be had. Opening an open application, and Run, Step or
    // Renderer on one that is not open, are InvalidOperationExceptions.
    bool Open(std::string& error);
    bool IsOpen() const noexcept { return renderer_ != nullptr; }
    // Why Open took the offscreen driver in place of a display's, when SDL_VIDEODRIVER did not
    // ask for it (no display, one that cannot be reached, or the default driver gave no window
    // or context); empty otherwise.
    const std::string& OffscreenFallback() const noexcept { return offscreenFallback_; }

    // Runs frames until the run ends, then writes the screenshot. Returns the exit status: 0, or
    // 1 when the screenshot could not be written.
    int Run();
    // One frame: events, engine tick (which renders), present, pacing. False once the run has
    // ended; the frame is not run then.
    bool Step();
    // Ends the run before the next frame.
    void Quit() noexcept { quit_ = true; }
    bool HasEnded() const noexcept;
    int FramesRun() const noexcept { return framesRun_; }

    // Only while open.
    GlRenderer& Renderer();
    SDL_Window* Window() const noexcept { return window_; }

private:
    struct Finger {
        std::int64_t key;  // SDL finger id, or kMouseFinger
        int id;
    };

    bool TryOpen(std::string& error);
    void Close();
    void PumpEvents();
    void Handle(const SDL_Event& event);
    void SyncSize();
    void ReleaseEverything();
    void BeginFinger(std::int64_t key, float x, float y);
    void MoveFinger(std::int64_t key, float x, float y);
    void EndFinger(std::int64_t key, float x, float y, bool canceled);
    // Window coordinates (top-left origin, window points) to drawable pixels from the bottom-left.
    void ToScreen(int windowX, int windowY, float& x, float& y) const;
    void ApplySwapInterval();
    void Pace();

    Engine& engine_;
    ApplicationSettings settings_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    std::string offscreenFallback_;
    std::unique_ptr<GlRenderer> renderer_;

    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool quit_ = false;
    int framesRun_ = 0;
    std::uint64_t lastFrameStart_ = 0;
    int swapInterval_ = -2;  // as last applied; -2: not yet

    std::vector<Finger> fingers_;
    std::vector<int> heldKeys_;  // KeyCode values
    unsigned heldButtons_ = 0;
};

}  // namespace engine
