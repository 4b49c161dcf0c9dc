/*
 * Drives scene switches, component starts and updates, and queued destruction from hooks on the
 * engine's frame slots. An enabled component enters a start queue and an update list and remembers
 * its slot in each. Leaving a list nulls that slot instead of erasing it, so callbacks can enable,
 * disable or destroy components while a pass walks the list by index; the passes close the gaps
 * afterwards. Scene unloading and queued destruction of scene objects both end in
 * DestroySceneObject, which runs the callbacks for a whole subtree before freeing it.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Timed destructions compare summed float frame times with the due time.
constexpr double kDueTolerance = 1e-6;
}  // namespace

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), active_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    hooks_[0] = engine_.AddHook(FrameSlot::SceneSwitch, [this] { SwitchScene(); });
    hooks_[1] = engine_.AddHook(FrameSlot::ComponentStart, [this] { RunStarts(); });
    hooks_[2] = engine_.AddHook(FrameSlot::ComponentUpdate, [this] { RunUpdates(); });
    hooks_[3] = engine_.AddHook(FrameSlot::EndOfFrame, [this] { RunDestroys(); });
}

// The hooks capture this, so they have to be gone before the members they use.
SceneManager::~SceneManager() {
    for (HookId hook : hooks_) {
        engine_.RemoveHook(hook);
    }
}

void SceneManager::Shutdown() {
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    destroys_.clear();
    // Whatever is still queued forgets its slot, because the index means nothing once the queue is
    // cleared.
    for (Component* component : startQueue_) {
        if (component) {
            component->startIndex_ = -1;
        }
    }
    startQueue_.clear();
    updates_.clear();
}

SceneManager& SceneManager::Instance() { return Engine::Current().GetFacility<SceneManager>(); }

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) const { return builders_.count(std::string(name)) != 0; }

// Only records the request. A second call before the switch replaces the first, so the last name
// wins.
void SceneManager::LoadScene(std::string_view name) {
    pendingLoad_ = std::string(name);
    loadRequested_ = true;
}

void SceneManager::SwitchScene() {
    if (!loadRequested_) {
        return;
    }
    // Cleared before any callback runs, so a LoadScene made by a listener or the builder during
    // this switch stays pending for the next one.
    loadRequested_ = false;
    const std::string name = std::move(pendingLoad_);
    // Looked up before anything is unloaded, so an unknown name leaves the current scene as it
    // was.
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        Log::Error("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return;
    }
    UnloadScene(*active_);
    std::unique_ptr<Scene> old = std::move(active_);
    old->loaded_ = false;
    // The new scene is active before the unloaded listeners run, so an object they create lands in
    // it and not in the old one. The old scene stays alive, empty and marked as not loaded, until
    // they have returned.
    active_ = std::make_unique<Scene>(name);
    // Each listener is guarded: one that throws is reported, and the others and the build go on.
    sceneUnloaded_.RaiseEach([&](const auto& listener) { CallGuarded([&] { listener(*old); }); });
    old.reset();
    // Runs from a copy, so registering the same name again while it builds cannot destroy the
    // function being executed.
    SceneBuilder build = builder->second;
    CallGuarded([&] { build(*active_); });
    sceneLoaded_.RaiseEach([&](const auto& listener) { CallGuarded([&] { listener(*active_); }); });
}

void SceneManager::UnloadScene(Scene& scene) {
    // Newest roots first; a callback may add roots, so loop until the scene is empty.
    while (!scene.roots_.empty()) {
        SceneObject* root = scene.roots_.back().get();
        DestroySceneObject(*root);
    }
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    if (!object || object->GetScene() == persistent_.get()) {
        return;
    }
    if (object->Parent() != nullptr || object->GetScene() == nullptr) {
        throw ArgumentException("DontDestroyOnLoad: '" + object->Name() + "' is not a root object of a scene");
    }
    // Between the two scenes this local is the object's only owner.
    std::unique_ptr<SceneObject> self = object->Release();
    object->SetSceneRecursive(persistent_.get());
    persistent_->roots_.push_back(std::move(self));
}

// A negative index means not listed, which keeps a component from being entered twice. One that
// has started rejoins only the update list, and one whose wantsUpdate_ is false stays out of it.
void SceneManager::OnComponentEnabled(Component& component) {
    component.manager_ = this;
    if (!component.started_ && component.startIndex_ < 0) {
        component.startIndex_ = static_cast<int>(startQueue_.size());
        startQueue_.push_back(&component);
    }
    if (component.wantsUpdate_ && component.updateIndex_ < 0) {
        component.updateIndex_ = static_cast<int>(updates_.size());
        updates_.push_back(&component);
    }
}

// The start queue slot is left alone: RunStarts skips a component that is disabled by then, and
// one enabled again before that pass keeps its old place.
void SceneManager::OnComponentDisabled(Component& component) {
    if (component.updateIndex_ >= 0) {
        updates_[static_cast<std::size_t>(component.updateIndex_)] = nullptr;
        component.updateIndex_ = -1;
        updatesHaveHoles_ = true;
    }
}

// Both lists hold raw pointers, so this has to happen before the component is freed.
void SceneManager::OnComponentDestroyed(Component& component) {
    OnComponentDisabled(component);
    if (component.startIndex_ >= 0) {
        startQueue_[static_cast<std::size_t>(component.startIndex_)] = nullptr;
        component.startIndex_ = -1;
    }
    component.manager_ = nullptr;
}

void SceneManager::RunStarts() {
    // This pass starts those queued before it; those a Start makes active wait for the next frame.
    const std::size_t count = startQueue_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = startQueue_[i];  // null if destroyed while waiting
        if (!component) {
            continue;
        }
        // Given up before the checks, so a component skipped here as disabled can queue again
        // later.
        component->startIndex_ = -1;
        if (component->started_ || !component->enabledInScene_) {
            continue;  // a disabled component queues again when it is enabled
        }
        // Set before the call, so a Start that throws is not retried, and one that disables and
        // enables its own component does not queue it again.
        component->started_ = true;
        CallGuarded([component] { component->Start(); });
    }
    // Entries added during the pass move to the front and need new indices: with three handled,
    // the one in slot 3 moves to slot 0.
    startQueue_.erase(startQueue_.begin(),
                      startQueue_.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        if (Component* component = startQueue_[i]) {
            component->startIndex_ = static_cast<int>(i);
        }
    }
}

void SceneManager::RunUpdates() {
    // Components added during the pass sit past count and get their first Update in a later pass.
    const std::size_t count = updates_.size();
    // Counts nested passes; compacting inside an inner one would shift slots under the outer loop.
    ++updatePasses_;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updates_[i];
        if (!component || !component->started_) {
            continue;
        }
        CallGuarded([component] { component->Update(); });
        // The component may have been destroyed or disabled by its own Update; re-read the slot.
        if (updates_[i] == component && !component->wantsUpdate_) {
            OnComponentDisabled(*component);
        }
    }
    --updatePasses_;
    if (updatePasses_ == 0 && updatesHaveHoles_) {
        updatesHaveHoles_ = false;
        // Closes the gaps in order: for A, null, C, the write position is 1 when C is read, so C
        // moves to slot 1 and the size becomes 2.
        std::size_t write = 0;
        for (std::size_t read = 0; read < updates_.size(); ++read) {
            if (Component* component = updates_[read]) {
                component->updateIndex_ = static_cast<int>(write);
                updates_[write++] = component;
            }
        }
        updates_.resize(write);
    }
}

void SceneManager::RequestDestroy(Object* object, float seconds) {
    if (!object) {
        return;
    }
    // At game time 10, a delay of 2.5 is due at 12.5; zero or less gives -1, meaning this frame's
    // end. Only the latter sets destroyRequested_, so an object with a timed request can still be
    // destroyed earlier, and the timed entry then finds an empty Ref.
    const double due = seconds > 0.0f ? engine_.GameTime() + seconds : -1.0;
    if (due < 0.0) {
        if (object->destroyRequested_) {
            return;
        }
        object->destroyRequested_ = true;
    }
    destroys_.push_back(PendingDestroy{Ref<Object>(object), due});
}

void SceneManager::RunDestroys() {
    // With a due time of 1.0 and a summed time of 0.9999995, the tolerance makes it due now
    // instead of a frame later.
    const double now = engine_.GameTime() + kDueTolerance;
    // Destructions may request more; those due now are handled in this pass too.
    for (std::size_t i = 0; i < destroys_.size();) {
        PendingDestroy& entry = destroys_[i];
        if (entry.due >= 0.0 && entry.due > now) {
            ++i;
            continue;
        }
        // Moved out and erased before destruction, because callbacks may push to destroys_ and
        // invalidate the entry. The index stays put, as the next request has shifted into this
        // position.
        Ref<Object> target = std::move(entry.object);
        destroys_.erase(destroys_.begin() + static_cast<std::ptrdiff_t>(i));
        if (Object* object = target.Get()) {
            DestroyImmediate(object);
        }
    }
}

void SceneManager::DestroyImmediate(Object* object) {
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
        DestroySceneObject(*sceneObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponent(*component);
    } else {
        Log::Warning("Destroy: '" + object->Name() + "' is not a scene object or component; assets are released, not destroyed");
    }
}

namespace {

// Parents come before their children, which gives the callbacks their order.
void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (const auto& child : object.Children()) {
        CollectSubtree(*child, out);
    }
}

}  // namespace

void SceneManager::DestroySceneObject(SceneObject& object) {
    // Stops re-entry when a callback destroys this object or one of its descendants again.
    if (object.destroying_) {
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // Held as Refs because a callback may free an object of the subtree before its turn.
    std::vector<Ref<Object>> alive;
    alive.reserve(subtree.size());
    for (SceneObject* each : subtree) {
        each->destroying_ = true;
        alive.emplace_back(each);
    }
    // Disable everything first, then tell every component it is going, parents first.
    for (auto& ref : alive) {
        if (auto* each = static_cast<SceneObject*>(ref.Get())) {
            // Walked by index with the size read each time, since a callback may add components
            // and reallocate the vector.
            for (std::size_t i = 0; i < each->components_.size(); ++i) {
                each->DeactivateComponent(*each->components_[i]);
            }
            each->activeInHierarchy_ = false;
        }
    }
    for (auto& ref : alive) {
        if (auto* each = static_cast<SceneObject*>(ref.Get())) {
            for (std::size_t i = 0; i < each->components_.size(); ++i) {
                Component& component = *each->components_[i];
                if (!component.destroyed_) {
                    // Set before the callback, so OnDestroy runs at most once and GetComponent no
                    // longer finds this component.
                    component.destroyed_ = true;
                    if (component.awoken_) {
                        CallGuarded([&component] { component.OnDestroy(); });
                    }
                }
            }
        }
    }
    // An object with neither parent nor scene belongs to its caller, so it gets the callbacks but
    // is not freed here.
    if (object.Parent() != nullptr || object.GetScene() != nullptr) {
        std::unique_ptr<SceneObject> self = object.Release();
        self.reset();
    }
}

void SceneManager::DestroyComponent(Component& component) {
    SceneObject* owner = component.GetSceneObject();
    if (component.destroyed_ || !owner) {
        return;
    }
    if (&component == static_cast<Component*>(owner->GetTransform())) {
        Log::Warning("Destroy: a transform goes only with its object ('" + owner->Name() + "')");
        return;
    }
    owner->DeactivateComponent(component);
    component.destroyed_ = true;
    if (component.awoken_) {
        CallGuarded([&component] { component.OnDestroy(); });
    }
    auto& list = owner->components_;
    // Searched for only after the callbacks, which may have changed the list. Erasing frees the
    // component, so the reference must not be used afterwards.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
    }
}

}  // namespace engine
