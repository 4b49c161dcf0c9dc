#pragma once
// SceneManager: the scenes of an engine and the life cycle of their objects.
//
// Scenes are built by code registered under a name. LoadScene(name) switches in single mode at
// the start of the next frame (the frame loop's scene-switch slot): every object of the loaded
// scenes except those kept across loads is destroyed (OnDisable, then OnDestroy), the
// scene-unloaded notification is raised, then the new scene becomes active and its builder runs,
// then the scene-loaded notification is raised. A listener or builder that throws is reported as
// an uncaught frame error; the other listeners and the build still run.
// Before any load an empty scene is active, so objects can be made at once (tests do).
//
// Frame slots driven here: component Start (ComponentStart), component Update (ComponentUpdate)
// and destruction (EndOfFrame: requests of this frame, and timed ones whose game time is up, in
// request order).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class Object;
class Scene;
class SceneObject;

class SceneManager final : public Facility {
public:
    using SceneBuilder = std::function<void(Scene& scene)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager() override;
    void Shutdown() override;

    // The current engine's scene manager.
    static SceneManager& Instance();

    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Requests a switch to the named scene at the start of the next frame. An unregistered name
    // is reported when the switch is due and nothing changes.
    void LoadScene(std::string_view name);
    Scene& ActiveScene() const noexcept { return *active_; }
    Scene& PersistentScene() const noexcept { return *persistent_; }
    // Moves a root object (and its children) into the scene kept across loads; anything but a
    // root object of a scene is an ArgumentException.
    void DontDestroyOnLoad(SceneObject* object);

    Event<Scene&>& SceneUnloaded() noexcept { return sceneUnloaded_; }
    Event<Scene&>& SceneLoaded() noexcept { return sceneLoaded_; }

    void RequestDestroy(Object* object, float seconds);
    // Destroys at once, with callbacks (scene teardown and tests).
    void DestroyImmediate(Object* object);

    // Life-cycle hooks called by scene objects and components.
    void OnComponentEnabled(Component& component);
    void OnComponentDisabled(Component& component);
    void OnComponentDestroyed(Component& component);

private:
    struct PendingDestroy {
        Ref<Object> object;
        double due;  // game time; negative: this frame's end
    };

    void SwitchScene();
    void RunStarts();
    void RunUpdates();
    void RunDestroys();
    void DestroySceneObject(SceneObject& object);
    void DestroyComponent(Component& component);
    void UnloadScene(Scene& scene);

    Engine& engine_;
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingLoad_;
    bool loadRequested_ = false;

    // Components waiting for their start, in the order they became active; null where one was
    // destroyed while waiting. Each knows its slot, so leaving costs the same however long the
    // queue is.
    std::vector<Component*> startQueue_;
    std::vector<Component*> updates_;  // null where a component left during a pass
    int updatePasses_ = 0;
    bool updatesHaveHoles_ = false;
    std::vector<PendingDestroy> destroys_;

    Event<Scene&> sceneUnloaded_;
    Event<Scene&> sceneLoaded_;
    HookId hooks_[4] = {};
};

}  // namespace engine
