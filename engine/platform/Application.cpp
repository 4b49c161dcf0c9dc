/*
 * Runs an engine inside an SDL window, or offscreen when no display can be used. Open makes the
 * window, the OpenGL context and the renderer and lends the renderer to the engine's RenderSystem;
 * Close undoes this in reverse. In between, Run calls Step until it returns false, and a Step
 * pumps events into the InputSource, syncs the size, ticks the engine, presents and waits. The
 * drawable size is shared state: it scales pointer and finger positions and sizes both Screen and
 * the renderer. Held keys, buttons and fingers are remembered so that losing the focus can release
 * them.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSource.h"
#include "engine/input/Platform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Stands for the mouse in the finger table when the mouse plays a finger. SDL's finger ids share
// that table, so the value is taken from the far end of their range.
constexpr std::int64_t kMouseFinger = std::numeric_limits<std::int64_t>::min();
// The step given to the first frame after opening, which has no earlier frame start to measure
// from.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;

// Letters and digits are mapped by offset, which needs A to Z and Alpha0 to Alpha9 to be
// consecutive in KeyCode: SDLK_c is 2 past SDLK_a and gives A + 2. A key without a mapping gives
// None, which Handle drops.
KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        // Both Enter keys become one code, so game code cannot tell them apart.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        default:
            return KeyCode::None;
    }
}

// SDL's button numbers to the engine's: left 0, right 1, middle 2, back 3, forward 4.
int MapButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            // Handle must filter this out before it shifts by the button number.
            return -1;
    }
}

// The displays the environment names, as " (DISPLAY ':1', WAYLAND_DISPLAY 'wayland-0')"; empty
// when it names none.
std::string NamedDisplays() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(variable);
        // A variable that is set but empty counts as not set, as it does in Open.
        if (value && *value) {
            named += std::string(named.empty() ? " (" : ", ") + variable + " '" + value + "'";
        }
    }
    return named.empty() ? named : named + ")";
}

// Ticks are unsigned, so callers must subtract the earlier time from the later one. At 10,000,000
// ticks a second, 50,000 ticks are 0.005 s.
double Seconds(std::uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

Application::Application(Engine& engine, ApplicationSettings settings)
    : engine_(engine), settings_(std::move(settings)) {}

Application::~Application() {
    Close();
}

// The reference is good only until Close, which destroys the renderer.
GlRenderer& Application::Renderer() {
    if (!renderer_) {
        throw InvalidOperationException("Application: the renderer exists only while the application is open");
    }
    return *renderer_;
}

// A maxFrames of 0 or less sets no limit.
bool Application::HasEnded() const noexcept {
    return quit_ || (settings_.maxFrames > 0 && framesRun_ >= settings_.maxFrames);
}

// Makes at most two attempts: first with the driver SDL or the user picks, then with the offscreen
// one. On false, error says why; on true, offscreenFallback_ is empty unless the application fell
// back to offscreen, and then holds the reason.
bool Application::Open(std::string& error) {
    if (IsOpen()) {
        throw InvalidOperationException("Application::Open: already open");
    }
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const bool userChose = chosen && *chosen;
#if defined(__linux__)
    // Without a display server the desktop drivers can only fail (noisily): go offscreen.
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!userChose && !(x11 && *x11) && !(wayland && *wayland)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        offscreenFallback_ = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
#endif
    if (TryOpen(error)) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!userChose && offscreenFallback_.empty() && driver &&
            SDL_strcmp(driver, "offscreen") == 0) {
            // SDL went offscreen by itself: every desktop driver failed to reach its display.
            offscreenFallback_ = "no display could be reached" + NamedDisplays();
        }
        return true;
    }
    // The attempt failed, so a reason noted for it no longer describes anything.
    offscreenFallback_.clear();
    // A driver that gives no context: the offscreen driver renders all the same, unless the user
    // chose the driver.
    const char* hinted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // When the first attempt was already offscreen, a second would only repeat it.
    if (userChose || (hinted && SDL_strcmp(hinted, "offscreen") == 0)) {
        return false;
    }
    // Kept apart from error so that the first failure survives: it becomes the fallback's reason
    // on success, and both are reported on failure.
    std::string offscreenError;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (TryOpen(offscreenError)) {
        offscreenFallback_ = "no display could be used (" + error + ")";
        error.clear();
        return true;
    }
    error += "; offscreen: " + offscreenError;
    return false;
}

// One attempt with the current driver hint. A failure after SDL has started goes through Close, so
// the next attempt begins from nothing. The message is put together before Close, because shutting
// SDL down can change its error text and ends the driver named in it.
bool Application::TryOpen(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video cannot start: ") + SDL_GetError();
        return false;
    }
    // SDL counts its subsystem starts; this flag makes Close quit once for this one.
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string where = std::string(" (video driver ") + (driver ? driver : "?") + ")";

    // The attributes must be set before the window and context are created, since SDL reads them
    // then. The reset drops values left by earlier code.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into a framebuffer of its own; the window's needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // SDL accepts only positive minimum sizes. The opening size is raised to the minimum too: a
    // width of 320 with a minimum of 640 opens at 640.
    const int minimumWidth = std::max(settings_.minimumWidth, 1);
    const int minimumHeight = std::max(settings_.minimumHeight, 1);
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, std::max(settings_.width, minimumWidth),
                               std::max(settings_.height, minimumHeight), flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError() + where;
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, minimumWidth, minimumHeight);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError() + where;
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The size in pixels, which on a high-DPI display can be larger than the window's own size.
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // If the constructor throws, renderer_ stays null, so Close skips the renderer and frees just
    // the context, the window and SDL.
    try {
        renderer_ =
            std::make_unique<GlRenderer>(&SDL_GL_GetProcAddress, drawableWidth_, drawableHeight_);
    } catch (const std::exception& failure) {
        error = failure.what() + where;
        Close();
        return false;
    }
    engine_.MakeCurrent();
    Screen::SetSize(drawableWidth_, drawableHeight_);
    // RenderSystem gets a plain pointer while renderer_ keeps ownership, so Close has to take it
    // back before destroying the renderer.
    engine_.GetFacility<RenderSystem>().SetRenderer(renderer_.get());
    // Neither 0 nor 1, the values ApplySwapInterval asks for, so the first Step sets the interval
    // on the new context.
    swapInterval_ = -2;
    lastFrameStart_ = 0;
    return true;
}

// Each part is released only if it exists, so this works on a half-opened application and when
// called twice. The order matters: the renderer needs its context, and the context its window.
void Application::Close() {
    if (renderer_) {
        // Another renderer may have been set since Open; only our own is withdrawn.
        if (auto* system = engine_.FindFacility<RenderSystem>();
            system && system->Renderer() == renderer_.get()) {
            system->SetRenderer(nullptr);
        }
        // The renderer's OpenGL objects belong to this context, so it must be current while they
        // are deleted.
        SDL_GL_MakeCurrent(window_, context_);
        renderer_.reset();
    }
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoStarted_ = false;
    }
    // Held input is just forgotten here, with no release events sent; ReleaseEverything is what
    // sends them.
    fingers_.clear();
    heldKeys_.clear();
    heldButtons_ = 0;
}

// Returns an exit code: 1 when a screenshot was asked for and could not be written, otherwise 0.
// The screenshot is taken after the last step, while the renderer still exists.
int Application::Run() {
    if (!IsOpen()) {
        throw InvalidOperationException("Application::Run: the application is not open");
    }
    while (Step()) {
    }
    if (!settings_.screenshotPath.empty() && !renderer_->Screenshot(settings_.screenshotPath)) {
        return 1;
    }
    return 0;
}

// Runs one frame and tells whether to go on. With maxFrames at 3, the third call still runs its
// frame and then returns false. Events are pumped first, so input reaches the queue before the
// tick of the same frame, and a quit ends the loop without another tick.
bool Application::Step() {
    if (!IsOpen()) {
        throw InvalidOperationException("Application::Step: the application is not open");
    }
    engine_.MakeCurrent();
    PumpEvents();
    if (HasEnded()) {
        return false;
    }
    SyncSize();
    ApplySwapInterval();

    const std::uint64_t now = SDL_GetPerformanceCounter();
    // A positive fixedDeltaTime replaces the clock, so every tick gets the same step however long
    // frames take.
    double delta = settings_.fixedDeltaTime;
    if (delta <= 0.0) {
        delta = lastFrameStart_ == 0 ? kFirstFrameSeconds : Seconds(now - lastFrameStart_);
    }
    // Measured from start to start, so the next delta includes this frame's swap and its wait in
    // Pace, which also counts its deadline from here.
    lastFrameStart_ = now;

    SDL_GL_MakeCurrent(window_, context_);
    engine_.Tick(delta);
    renderer_->Present(drawableWidth_, drawableHeight_);
    SDL_GL_SwapWindow(window_);
    ++framesRun_;
    Pace();
    return !HasEnded();
}

// Vertical sync is used only when neither a fixed step nor a target frame rate governs the pace.
// The target can change while running, hence the check each frame. The wanted value is stored
// whatever the driver answers, so a refusal is not retried every frame.
void Application::ApplySwapInterval() {
    const bool vsync = settings_.fixedDeltaTime <= 0.0 && Platform::TargetFrameRate() <= 0;
    const int wanted = vsync ? 1 : 0;
    if (wanted != swapInterval_) {
        swapInterval_ = wanted;
        SDL_GL_SetSwapInterval(wanted);  // without vertical sync frames run back to back
    }
}

// Waits until the frame has lasted 1 / target seconds, counting the work already done. At a target
// of 50 a frame lasts 20 ms: after 5 ms of work 15 remain, about 13 are slept and the rest is
// spun. A frame that overran returns at once, and its lateness is not carried into the next
// deadline.
void Application::Pace() {
    const int target = Platform::TargetFrameRate();
    if (settings_.fixedDeltaTime > 0.0 || target <= 0) {
        return;
    }
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t deadline = lastFrameStart_ + frequency / static_cast<std::uint64_t>(target);
    for (;;) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        if (now >= deadline) {
            break;
        }
        const double remaining = Seconds(deadline - now);
        // Sleep through most of the wait; the last two milliseconds are spun for precision.
        if (remaining > 0.002) {
            // The cast rounds down, so the requested sleep never reaches into the last two
            // milliseconds.
            SDL_Delay(static_cast<Uint32>((remaining - 0.002) * 1000.0));
        }
    }
}

// Compares sizes each frame instead of relying on resize events. Screen is compared as well, so a
// size set there by other code is put right.
void Application::SyncSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // A drawable size of zero would give the renderer an empty target, so at least one pixel is
    // kept.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != drawableWidth_ || height != drawableHeight_ || width != Screen::Width() ||
        height != Screen::Height()) {
        drawableWidth_ = width;
        drawableHeight_ = height;
        Screen::SetSize(width, height);
        // Step makes the context current only after this call, and resizing the renderer needs it
        // now.
        SDL_GL_MakeCurrent(window_, context_);
        renderer_->Resize(width, height);
    }
}

void Application::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
    }
}

// Turns SDL's window coordinates, with y down from the top, into drawable pixels with y up from
// the bottom. With an 800 x 600 window and a 1600 x 1200 drawable, (100, 50) becomes x = 200 and y
// = 1199 - 100 = 1099. During event pumping the drawable size is that of the last sync, as
// SyncSize runs afterwards.
void Application::ToScreen(int windowX, int windowY, float& x, float& y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const float sx = windowWidth > 0
                         ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth)
                         : 1.0f;
    const float sy = windowHeight > 0
                         ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight)
                         : 1.0f;
    x = static_cast<float>(windowX) * sx;
    y = static_cast<float>(drawableHeight_ - 1) - static_cast<float>(windowY) * sy;
}

// Mobile and desktop take separate paths. On mobile, fingers and the left mouse button become
// touches; elsewhere the mouse gives pointer events and finger events are ignored. Using both for
// one press would report it twice.
void Application::Handle(const SDL_Event& event) {
    InputSource& input = engine_.GetFacility<InputSource>();
    const bool phone = Platform::IsMobilePlatform();
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != SDL_GetWindowID(window_)) {
                break;
            }
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has the focus may not arrive here,
                // which would leave keys and buttons stuck down.
                ReleaseEverything();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat sends more key-downs for a key already held; passing them on would look
            // like new presses.
            if (event.key.repeat) {
                break;
            }
            const KeyCode key = MapKey(event.key.keysym.sym);
            if (key == KeyCode::None) {
                break;
            }
            const int code = static_cast<int>(key);
            const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), code);
            if (event.type == SDL_KEYDOWN) {
                // The two Enter keys share a code, so it can already be listed; one entry is
                // enough for one release.
                if (held == heldKeys_.end()) {
                    heldKeys_.push_back(code);
                }
                input.Enqueue(InputEvent::Key(InputEventType::KeyDown, key));
            } else {
                if (held != heldKeys_.end()) {
                    heldKeys_.erase(held);
                }
                input.Enqueue(InputEvent::Key(InputEventType::KeyUp, key));
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            float x = 0.0f;
            float y = 0.0f;
            ToScreen(event.button.x, event.button.y, x, y);
            const int button = MapButton(event.button.button);
            if (phone) {
                // Mice made from fingers are already touches; the left button is one finger.
                if (event.button.which != SDL_TOUCH_MOUSEID && button == 0) {
                    if (down) {
                        BeginFinger(kMouseFinger, x, y);
                    } else {
                        EndFinger(kMouseFinger, x, y, false);
                    }
                }
                break;
            }
            if (button < 0) {
                break;
            }
            // One bit per button: with left (1) and right (2) held the mask is 3, and releasing
            // left leaves 2.
            const unsigned bit = 1u << button;
            heldButtons_ = down ? (heldButtons_ | bit) : (heldButtons_ & ~bit);
            input.Enqueue(InputEvent::Pointer(
                down ? InputEventType::PointerDown : InputEventType::PointerUp, button, {x, y}));
            break;
        }
        case SDL_MOUSEMOTION: {
            float x = 0.0f;
            float y = 0.0f;
            ToScreen(event.motion.x, event.motion.y, x, y);
            if (phone) {
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    // Without a pressed left button this finger is not in the table and MoveFinger
                    // ignores it, so hovering makes no touch.
                    MoveFinger(kMouseFinger, x, y);
                }
                break;
            }
            input.Enqueue(InputEvent::Pointer(InputEventType::PointerMove, 0, {x, y}));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!phone) {
                break;  // SDL's mouse stands for the finger
            }
            // SDL gives finger positions as fractions of the window with y down. On a 1600 x 1200
            // drawable, (0.25, 0.25) becomes (400, 900).
            const float x = event.tfinger.x * static_cast<float>(drawableWidth_);
            const float y = (1.0f - event.tfinger.y) * static_cast<float>(drawableHeight_);
            const auto key = static_cast<std::int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                BeginFinger(key, x, y);
            } else if (event.type == SDL_FINGERMOTION) {
                MoveFinger(key, x, y);
            } else {
                EndFinger(key, x, y, false);
            }
            break;
        }
        default:
            break;
    }
}

// Gives the finger the lowest id not in use, so ids stay small and are reused: with 0 and 1 down,
// lifting 0 makes the next finger 0 again. A second begin for a key already down is ignored.
void Application::BeginFinger(std::int64_t key, float x, float y) {
    if (std::any_of(fingers_.begin(), fingers_.end(),
                    [key](const Finger& finger) { return finger.key == key; })) {
        return;
    }
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const Finger& finger) { return finger.id == id; })) {
        ++id;
    }
    fingers_.push_back({key, id});
    engine_.GetFacility<InputSource>().Enqueue(
        InputEvent::Touch(InputEventType::TouchBegan, id, {x, y}));
}

// A finger that never began, or was canceled on focus loss, is not in the table and its moves are
// dropped.
void Application::MoveFinger(std::int64_t key, float x, float y) {
    for (const Finger& finger : fingers_) {
        if (finger.key == key) {
            engine_.GetFacility<InputSource>().Enqueue(
                InputEvent::Touch(InputEventType::TouchMoved, finger.id, {x, y}));
            return;
        }
    }
}

void Application::EndFinger(std::int64_t key, float x, float y, bool canceled) {
    const auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                 [key](const Finger& finger) { return finger.key == key; });
    if (it == fingers_.end()) {
        return;
    }
    // The event must be made before the entry is erased, because it reads the id from it.
    engine_.GetFacility<InputSource>().Enqueue(InputEvent::Touch(
        canceled ? InputEventType::TouchCanceled : InputEventType::TouchEnded, it->id, {x, y}));
    fingers_.erase(it);
}

// Queues the releases that the player's hands will no longer deliver, then leaves nothing recorded
// as held. Fingers are canceled rather than ended, so game code can tell this from a real lift.
void Application::ReleaseEverything() {
    InputSource& input = engine_.GetFacility<InputSource>();
    for (const int key : heldKeys_) {
        input.Enqueue(InputEvent::Key(InputEventType::KeyUp, static_cast<KeyCode>(key)));
    }
    heldKeys_.clear();
    // No mouse event comes with the loss of focus, so the releases use the last position the input
    // source knows.
    const Vector3 mouse = input.MousePosition();
    for (int button = 0; button < kMouseButtonCount; ++button) {
        if (heldButtons_ & (1u << button)) {
            input.Enqueue(
                InputEvent::Pointer(InputEventType::PointerUp, button, {mouse.x, mouse.y}));
        }
    }
    heldButtons_ = 0;
    while (!fingers_.empty()) {
        // A copy, because EndFinger erases the entry. Each pass removes one finger, which ends the
        // loop.
        const Finger finger = fingers_.back();
        const Touch* touch = nullptr;
        for (const Touch& latched : input.Touches()) {
            if (latched.fingerId == finger.id) {
                touch = &latched;
            }
        }
        // A finger without an entry in the input source's touches has no known position and is
        // canceled at the default one.
        const Vector2 at = touch ? touch->position : Vector2();
        EndFinger(finger.key, at.x, at.y, true);
    }
}

}  // namespace engine
