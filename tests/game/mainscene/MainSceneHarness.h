/*
 * Builds the whole game around the main scene for a test and steps it by hand. The constructor
 * loads the content catalogue, installs and starts the project container, then wraps two of its
 * services in recorders bound in a child container, so the scene meets the recorders first and
 * every call still reaches the real service. The scene is only registered at that point; LoadMain
 * loads it and steps the frame that builds it. Scene<T>() resolves from the newest scene
 * container, so it needs that load first. Teardown goes the other way, scene, child container,
 * project, with the engine outliving them all.
 */
#pragma once
// The main scene on the shipped content: the project container (GameInstaller), a layer of
// recorders over its window and asset services, and scene "Main" built by MainScene::Build under
// that layer. Frames are stepped with a fixed delta of 0.02 s (one fixed step per frame).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/General/Services/Windows/IWindowService.h"
#include "CodeBase/Logic/General/Installers/GameInstaller.h"
#include "CodeBase/Logic/Scenes/Main/MainScene.h"
#include "CodeBase/UI/General/Windows/BaseWindow.h"
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindow.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindow.h"
#include "CodeBase/UI/General/Windows/Start/StartWindow.h"
#include "CodeBase/UI/General/Windows/Victory/VictoryWindow.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace CodeBase {

// Records registrations ("register <Window>") and openings ("open <Window>") on the way to the
// project's window service.
class RecordingWindowService final : public IWindowService {
public:
    explicit RecordingWindowService(std::shared_ptr<IWindowService> inner)
        : _inner(std::move(inner)) {}

    // Windows call this from a base constructor, when their final type cannot be asked for yet, so
    // only the pointer is stored. The entry is added before forwarding, which keeps the log in the
    // order of the calls.
    void Register(BaseWindow* window) override {
        _entries.push_back({"register ", window, {}});
        _inner->Register(window);
    }
    engine::Task<> OpenWindowAsync(const WindowType& type) override {
        // The name is copied into the entry, so the log does not depend on the type object later.
        // The entry means that opening was asked for, not that it finished.
        _entries.push_back({"open ", nullptr, std::string(type.name)});
        return _inner->OpenWindowAsync(type);
    }
    // Closing is passed on without an entry, so the size of the log counts registrations and
    // openings only.
    engine::Task<> CloseWindowAsync(const WindowType& type) override {
        return _inner->CloseWindowAsync(type);
    }

    // A window is named once it is fully built: it registers from its base's constructor.
    std::vector<std::string> Log() const {
        // Registered windows are examined now through their stored pointers, so they must still be
        // alive when this is called.
        std::vector<std::string> log;
        for (const Entry& entry : _entries) {
            log.push_back(entry.kind + (entry.window ? Name(*entry.window) : entry.name));
        }
        return log;
    }

private:
    struct Entry {
        std::string kind;
        const BaseWindow* window;
        std::string name;
    };

    // Decides by the object's actual type. A window of any other type gets the common last name,
    // so it still shows up as an extra entry in a comparison.
    static std::string Name(const BaseWindow& window) {
        if (dynamic_cast<const StartWindow*>(&window)) {
            return "StartWindow";
        }
        if (dynamic_cast<const HUDWindow*>(&window)) {
            return "HUDWindow";
        }
        if (dynamic_cast<const VictoryWindow*>(&window)) {
            return "VictoryWindow";
        }
        if (dynamic_cast<const DefeatWindow*>(&window)) {
            return "DefeatWindow";
        }
        return "another window";
    }

    std::vector<Entry> _entries;
    std::shared_ptr<IWindowService> _inner;
};

// Records the keys asked for on the way to the project's asset service.
class RecordingAddressableService final : public IAddressableService {
public:
    explicit RecordingAddressableService(std::shared_ptr<IAddressableService> inner)
        : _inner(std::move(inner)) {}

    engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(std::string addressableName,
                                                                  const AssetType& type) override {
        // The key has to be copied before the next line moves the string away.
        keys.push_back(addressableName);
        return _inner->LoadObjectAsync(std::move(addressableName), type);
    }
    // Loads by reference are forwarded without a record, so Asked() tells nothing about them.
    engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(
        engine::AssetReference assetReference, const AssetType& type) override {
        return _inner->LoadObjectAsync(std::move(assetReference), type);
    }
    engine::Task<std::vector<std::shared_ptr<engine::SceneObject>>> LoadAsync(
        std::vector<engine::AssetReference> assetReferences) override {
        return _inner->LoadAsync(std::move(assetReferences));
    }
    void ReleaseAsset(const std::string& addressableKey) override {
        _inner->ReleaseAsset(addressableKey);
    }

    // Needs the exact key, and covers everything asked for since the harness was created, over all
    // scene loads.
    bool Asked(const std::string& key) const {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    std::vector<std::string> keys;

private:
    std::shared_ptr<IAddressableService> _inner;
};

// Member order matters: the engine comes first so that it is destroyed last, and the project comes
// before the layer, which is created from it.
class MainSceneHarness : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    MainSceneHarness() : engine(Settings()) {
        engine::AssetCatalogue::Instance().LoadCatalogue(
            std::filesystem::path(BONEFALL_SOURCE_DIR) / "content");
        GameInstaller().InstallBindings(*project);
        // The project must be started before its services are resolved for wrapping. The layer
        // then binds the recorders under the same interfaces, which is what puts them in front of
        // the originals for the scene.
        project->Start();
        windows = std::make_shared<RecordingWindowService>(project->Resolve<IWindowService>());
        assets =
            std::make_shared<RecordingAddressableService>(project->Resolve<IAddressableService>());
        layer->BindInstance<IWindowService>(windows);
        layer->BindInstance<IAddressableService>(assets);
        layer->Start();

        auto& scenes = engine::SceneManager::Instance();
        // Runs on each load of "Main", so scene_ always points to the newest build and builds
        // tells a test that a reload has really happened. It captures this, so the scene must not
        // be loaded after the harness is gone.
        scenes.RegisterScene("Main", [this](engine::Scene& scene) {
            scene_ = MainScene::Build(scene, layer);
            ++builds;
        });
        scenes.RegisterScene("Empty", [](engine::Scene&) {});
    }
    ~MainSceneHarness() override {
        // Loading an empty scene and stepping one frame takes the main scene down while both
        // containers it uses are still working. After that the child is disposed before its
        // parent.
        engine::SceneManager::Instance().LoadScene("Empty");
        engine.Tick(kFrame);
        layer->Dispose();
        project->Dispose();
    }

    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.screenWidth = 1920;
        settings.screenHeight = 1080;
        // With the editor flag off, the keys and mouse of the editor take no part in the hero
        // input.
        settings.isEditor = false;
        settings.isMobilePlatform = false;
        return settings;
    }

    // Loads "Main"; it is built at the start of the next frame.
    void LoadMain() {
        engine::SceneManager::Instance().LoadScene("Main");
        Frame();
    }
    void Frame(double seconds = kFrame) { engine.Tick(seconds); }
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(seconds);
        }
    }
    // Steps frames until `done` holds, at most `limit` of them; false when it never did.
    template <class Done>
    bool FramesUntil(Done done, int limit = 300) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default limit of 300 frames is 6 s of game time.
        for (int i = 0; i < limit && !done(); ++i) {
            Frame();
        }
        return done();
    }

    // Resolves from the current scene container, which is null until "Main" has been built. An
    // object fetched before a reload belongs to the old scene and has to be fetched again.
    template <class T>
    std::shared_ptr<T> Scene() {
        return scene_->Resolve<T>();
    }
    // The reference stays good after the temporary pointer is gone because the project container
    // keeps the service, also across scene loads.
    IEcsService& Ecs() { return *project->Resolve<IEcsService>(); }
    int HeroCount() { return Ecs().GetFilter<HeroTag>().End()->GetEntitiesCount(); }

    engine::Engine engine;
    std::shared_ptr<engine::Container> project = engine::Container::Create();
    std::shared_ptr<engine::Container> layer = project->CreateChild();
    std::shared_ptr<RecordingWindowService> windows;
    std::shared_ptr<RecordingAddressableService> assets;
    std::shared_ptr<engine::Container> scene_;
    int builds = 0;
};

}  // namespace CodeBase
