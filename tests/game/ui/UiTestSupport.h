/*
 * Lets UI tests advance the engine one tick at a time, with recording fakes in place of the window
 * and scene services. The observer fakes hold writable reactive properties that a test sets
 * directly, while the code being tested reads them through const interface getters. Calls into the
 * fake services return completed tasks and leave a record in public vectors for the test to
 * inspect. A test lists its templates under catalogue keys first, then spawns or opens something,
 * then ticks frames until the result appears.
 */
#pragma once
// A fresh engine with a 1920 x 1080 screen, templates read from JSON text and added to the
// catalogue, and stand-ins for the observers and the scene service that the windows read.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Logic.Interfaces/General/Observers/Enemies/IBossFightObserver.h"
#include "CodeBase/Logic.Interfaces/General/Observers/Enemies/IBossHealthObserver.h"
#include "CodeBase/Logic.Interfaces/General/Observers/Hero/IHeroHealthObserver.h"
#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneService.h"
#include "CodeBase/Logic.Interfaces/General/Services/Windows/IWindowService.h"
#include "CodeBase/Logic/General/Services/Assets/AddressableService.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/SceneObject.h"
#include "support/ObserverFakes.h"

namespace CodeBase {

// Keeps the windows' registrations in order.
class RecordingWindowService final : public IWindowService {
public:
    // Stores the raw pointer without owning the window, so an entry can be dereferenced only while
    // that window lives. A window registered twice would appear twice.
    void Register(BaseWindow* window) override { registered.push_back(window); }
    engine::Task<> OpenWindowAsync(const WindowType&) override {
        return engine::Task<>::CompletedTask();
    }
    engine::Task<> CloseWindowAsync(const WindowType&) override {
        return engine::Task<>::CompletedTask();
    }
    std::vector<BaseWindow*> registered;
};

class FakeBossFightObserver final : public IBossFightObserver {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsFight() const override { return isFight; }
    engine::ReactiveProperty<bool> isFight{false};
};

// Both health interfaces share one pair of properties, so boss and hero readers given the same
// instance see the same numbers.
class FakeHealthObserver final : public IBossHealthObserver, public IHeroHealthObserver {
public:
    const engine::IReadOnlyReactiveProperty<int>& MaxHealth() const override { return maxHealth; }
    const engine::IReadOnlyReactiveProperty<int>& CurrentHealth() const override {
        return currentHealth;
    }
    void Set(int max, int current) {
        // The maximum is written first, so between the two writes the pair is mixed: Set(10, 7) on
        // a new fake passes through 10 and 0 before it reaches 10 and 7.
        maxHealth.SetValue(max);
        currentHealth.SetValue(current);
    }
    engine::ReactiveProperty<int> maxHealth{0};
    engine::ReactiveProperty<int> currentHealth{0};
};

// Records the loads asked for; onLoad runs inside each call.
class FakeSceneService final : public ISceneService {
public:
    struct Load {
        std::string sceneName;
        float delay;
    };
    const engine::IReadOnlyReactiveProperty<bool>& IsSceneLoading() const override {
        return isLoading;
    }
    engine::Task<> LoadAsync(std::string sceneName, float delay) override {
        loads.push_back(Load{std::move(sceneName), delay});
        // The load is already recorded and the flag already true when onLoad runs, so the callback
        // can inspect both. Nothing here sets the flag back to false; a test that needs the
        // loading to end must write it itself.
        isLoading.SetValue(true);
        if (onLoad) {
            onLoad();
        }
        return engine::Task<>::CompletedTask();
    }
    engine::ReactiveProperty<bool> isLoading{false};
    std::vector<Load> loads;
    std::function<void()> onLoad;
};

class UiTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    UiTest() {
        // A base constructor runs before the members of a derived fixture are made, so those
        // already find the screen size set.
        engine.Settings().screenWidth = 1920;
        engine.Settings().screenHeight = 1080;
    }

    void Frame(double seconds = kFrame) { engine.Tick(seconds); }
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(seconds);
        }
    }

    // A template read from JSON text (see engine/assets/TemplateReader.h).
    static std::shared_ptr<engine::SceneObject> ReadTemplate(const std::string& json) {
        // Malformed JSON makes the parse throw, which fails the test at this point and not later
        // in a spawn.
        return engine::ReadTemplate(nlohmann::json::parse(json), "test template",
                                    &engine::AssetCatalogue::Instance())
            .root;
    }
    // Lists a template under a catalogue key, as the game's asset service loads it.
    static std::shared_ptr<engine::SceneObject> AddTemplate(const std::string& key,
                                                            const std::string& json) {
        std::shared_ptr<engine::SceneObject> root = ReadTemplate(json);
        engine::AssetCatalogue::Instance().AddAsset(key, root);
        return root;
    }

    // The member has the name of the namespace, but engine:: still finds the namespace because
    // lookup before :: ignores variables. Members are destroyed in reverse order, so the engine
    // outlives the asset service and the members of derived fixtures.
    engine::Engine engine;
    std::shared_ptr<AddressableService> addressables = std::make_shared<AddressableService>();
};

}  // namespace CodeBase
