#pragma once
// GameHarness: the whole game on a fresh engine, stepped with a fixed frame time, with input
// through the engine's real input path (ScriptedInput feeds the same queue as the platform).
// It builds the project container, the bootstrap scene and then "Main", exactly as the
// application does; nothing renders.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
}

namespace CodeBase::Testing {

class GameHarness {
public:
    struct Options {
        bool device = false;  // run as a phone: touch input, not the editor
        std::uint64_t seed = 1;
        double frameTime = 1.0 / 60.0;
        // The window's drawable size in pixels.
        int screenWidth = 1280;
        int screenHeight = 720;
    };

    explicit GameHarness(Options options);
    GameHarness() : GameHarness(Options{}) {}
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::Engine& Engine() noexcept { return *engine_; }
    engine::ScriptedInput& Input() noexcept { return *input_; }
    const std::shared_ptr<engine::Container>& ProjectContainer() const noexcept { return project_; }
    // The active scene's container (on its "Scene Context" object); null between scenes.
    std::shared_ptr<engine::Container> SceneContainer() const;
    template <class I>
    std::shared_ptr<I> Resolve() const {
        auto container = SceneContainer();
        return container ? container->TryResolve<I>() : nullptr;
    }

    // The window's drawable size changes, as the application reports a resize: the screen takes
    // the new size before the next frame.
    void Resize(int width, int height);

    void Step(int frames = 1);
    // Steps until `done` holds (tested after each frame); false when maxFrames passed first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    // The first active object of that name in the active scene (depth first), or null.
    engine::SceneObject* Find(std::string_view name) const;
    // The screen rectangle (pixels) of a UI object: the first of that name, or a path below it
    // ("StrafeJoystick/Background").
    std::optional<engine::Rect> ScreenRectOf(std::string_view path) const;
    std::optional<engine::Vector2> ScreenCentreOf(std::string_view path) const;
    // Presses and releases the pointer (or a finger when run as a phone) on the named UI object.
    bool Tap(std::string_view name);

private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScriptedInput> input_;
    std::shared_ptr<engine::Container> project_;
    Options options_;
};

}  // namespace CodeBase::Testing
