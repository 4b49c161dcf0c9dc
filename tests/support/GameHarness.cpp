/*
 * Drives the game frame by frame for tests and finds its objects on screen. The constructor builds
 * the engine, the input and the project in that order; after that, time passes only through Step
 * and RunUntil, each tick lasting options_.frameTime. Lookups go through the SceneManager's active
 * scene, so their results can change after any tick. Tap joins the two sides: it turns a name into
 * a screen point, then feeds input there and steps.
 */
#include "support/GameHarness.h"

#include <array>
#include <filesystem>

#include "CodeBase/Logic/Scenes/Bootstrap/GameStartup.h"
#include "CodeBase/Logic/Scenes/Main/MainScene.h"
#include "engine/core/Screen.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::Testing {

namespace {

// Tests an object before its children, so a parent wins over a descendant of the same name. An
// inactive object ends the search of its whole subtree.
engine::SceneObject* FindIn(engine::SceneObject& object, std::string_view name) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Name() == name) {
        return &object;
    }
    for (const auto& child : object.Children()) {
        if (engine::SceneObject* found = FindIn(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

GameHarness::GameHarness(Options options) : options_(options) {
    engine::EngineSettings settings;
    settings.seed = options.seed;
    // The device option sets both flags to opposite values, and Tap later reads the same option to
    // choose touch or pointer.
    settings.isEditor = !options.device;
    settings.isMobilePlatform = options.device;
    settings.screenWidth = options.screenWidth;
    settings.screenHeight = options.screenHeight;
    engine_ = std::make_unique<engine::Engine>(settings);
    // ScriptedInput is given the engine by reference, so the engine has to exist first.
    input_ = std::make_unique<engine::ScriptedInput>(*engine_);
    project_ = GameStartup::Start(std::filesystem::path(BONEFALL_SOURCE_DIR) / "content",
                                  [](engine::Scene& scene, std::shared_ptr<engine::Container> project) {
                                      MainScene::Build(scene, project);
                                  });
}

GameHarness::~GameHarness() {
    // Input goes before the engine it was built on. project_ is released after this body, so the
    // harness's share of the container outlasts the engine.
    input_.reset();
    engine_.reset();
}

std::shared_ptr<engine::Container> GameHarness::SceneContainer() const {
    engine::Scene& scene = engine::SceneManager::Instance().ActiveScene();
    // Looks at root objects only; the first one with a SceneContext decides.
    for (const auto& root : scene.RootObjects()) {
        if (auto* context = root->GetComponent<engine::SceneContext>()) {
            return context->GetContainer();
        }
    }
    return nullptr;
}

void GameHarness::Resize(int width, int height) {
    // SetSize names no engine, so this one is made current first.
    engine_->MakeCurrent();
    engine::Screen::SetSize(width, height);
}

void GameHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->Tick(options_.frameTime);
    }
}

// The condition is not tested before the first tick: even if it already holds, one frame passes.
// With maxFrames 0, nothing runs and the result is false.
bool GameHarness::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        engine_->Tick(options_.frameTime);
        if (done()) {
            return true;
        }
    }
    return false;
}

engine::SceneObject* GameHarness::Find(std::string_view name) const {
    for (const auto& root : engine::SceneManager::Instance().ActiveScene().RootObjects()) {
        if (engine::SceneObject* found = FindIn(*root, name)) {
            return found;
        }
    }
    return nullptr;
}

std::optional<engine::Rect> GameHarness::ScreenRectOf(std::string_view path) const {
    // Splits at the first slash only: "A/B/C" finds "A", then asks it for "B/C". Without a slash,
    // substr(0, npos) keeps the whole name.
    const std::size_t slash = path.find('/');
    engine::SceneObject* object = Find(path.substr(0, slash));
    if (object && slash != std::string_view::npos) {
        object = object->FindChild(path.substr(slash + 1));
    }
    // A missing object and one whose transform is not a RectTransform both give nullopt.
    auto* rect = object ? dynamic_cast<engine::RectTransform*>(object->GetTransform()) : nullptr;
    if (!rect) {
        return std::nullopt;
    }
    std::array<engine::Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    // Overlay UI's world coordinates are screen pixels.
    return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

std::optional<engine::Vector2> GameHarness::ScreenCentreOf(std::string_view path) const {
    const std::optional<engine::Rect> rect = ScreenRectOf(path);
    return rect ? std::optional<engine::Vector2>(rect->center()) : std::nullopt;
}

// The point is measured once, so the release lands where the press did even if the object moves.
// The frame between them lets the game see the press by itself, and the last one lets it handle
// the release. A successful tap thus takes two frames; an unknown name takes none. True means that
// input was sent, not that anything reacted.
bool GameHarness::Tap(std::string_view name) {
    const std::optional<engine::Vector2> point = ScreenCentreOf(name);
    if (!point) {
        return false;
    }
    if (options_.device) {
        input_->BeginTouch(0, *point);
        Step();
        input_->EndTouch(0, *point);
    } else {
        input_->PressPointer(*point);
        Step();
        input_->ReleasePointer(*point);
    }
    Step();
    return true;
}

}  // namespace CodeBase::Testing
