/*
 * Stands in for the asset service and watches a world for tests that spawn things. Objects stored
 * under string keys are handed out by a coroutine that first waits the set number of frames, and
 * the key of each object request is kept so that tests can count loads. The log is separate from
 * the assets: it subscribes to a world in its constructor, unsubscribes in its destructor, and
 * therefore must not outlive that world.
 */
#pragma once
// Doubles for the spawning tests: an asset service that serves objects put under keys a given
// number of frames after each request (0: within the call), small templates read from JSON, and a
// log of the records added to entities, in order.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "engine/assets/TemplateReader.h"
#include "engine/ecs/IWorldEventListener.h"
#include "engine/ecs/PoolBase.h"
#include "engine/ecs/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/FrameAwaitable.h"

namespace CodeBase {

class SpawnTestAssets final : public IAddressableService {
public:
    // A second object under the same key replaces the first.
    void Put(std::string key, std::shared_ptr<engine::Object> asset) {
        _assets[std::move(key)] = std::move(asset);
    }
    // A template read from JSON (asset references are not available), put under `key`.
    std::shared_ptr<engine::SceneObject> PutTemplate(const std::string& key, const char* json) {
        std::shared_ptr<engine::SceneObject> root =
            engine::ReadTemplate(nlohmann::json::parse(json), key, nullptr).root;
        // The map and the caller share one object, so a change the test makes to the returned root
        // shows in what is served later.
        Put(key, root);
        return root;
    }
    // The count is passed to a load when it is requested; loads already waiting keep the old one.
    void SetLoadFrames(int frames) noexcept { _loadFrames = frames; }
    int RequestsOf(const std::string& key) const {
        int count = 0;
        for (const std::string& request : _requests) {
            count += request == key ? 1 : 0;
        }
        return count;
    }

    engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(std::string addressableName,
                                                                  const AssetType& type) override {
        // Noted before the lookup, so a request that later fails still counts in RequestsOf.
        _requests.push_back(addressableName);
        // Only the address of `type` goes along, so the caller's AssetType has to live until the
        // load has finished.
        return Serve(this, std::move(addressableName), &type, _loadFrames);
    }
    engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(
        engine::AssetReference assetReference, const AssetType& type) override {
        return LoadObjectAsync(assetReference.RuntimeKey(), type);
    }
    engine::Task<std::vector<std::shared_ptr<engine::SceneObject>>> LoadAsync(
        std::vector<engine::AssetReference>) override {
        // Not a coroutine, so the error leaves the call itself instead of arriving through a task.
        throw std::logic_error("not used by the spawning tests");
    }
    void ReleaseAsset(const std::string&) override {}

private:
    // Static, with the key taken by value, so the text stays in the coroutine's own frame while it
    // is suspended. `self` is a plain pointer: the service must outlive its pending loads.
    static engine::Task<std::shared_ptr<engine::Object>> Serve(SpawnTestAssets* self,
                                                               std::string key,
                                                               const AssetType* type, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            co_await engine::Yield();
        }
        // Looked up after the wait, so an object put under the key while the load is pending is
        // still found.
        auto found = self->_assets.find(key);
        if (found == self->_assets.end()) {
            throw std::runtime_error("no asset under key '" + key + "'");
        }
        // An object of the wrong type yields null, whereas an unknown key throws.
        co_return type->test(found->second.get()) ? found->second : nullptr;
    }

    std::map<std::string, std::shared_ptr<engine::Object>> _assets;
    std::vector<std::string> _requests;
    int _loadFrames = 1;
};

// The type names of the records added to each entity, in the order added.
class RecordLog final : public engine::IWorldEventListener {
public:
    explicit RecordLog(engine::World& world) : _world(world) { _world.AddEventListener(this); }
    ~RecordLog() override { _world.RemoveEventListener(this); }
    RecordLog(const RecordLog&) = delete;
    RecordLog& operator=(const RecordLog&) = delete;

    const std::vector<std::string>& Of(int entity) { return _records[entity]; }
    int Entities() const noexcept { return _created; }

    void OnEntityCreated(int) override { ++_created; }
    void OnEntityChanged(int entity, std::int16_t poolId, bool added) override {
        // Removals are reported through the same callback and are skipped here.
        if (added) {
            _records[entity].emplace_back(_world.GetPoolById(poolId)->GetTypeName());
        }
    }
    void OnEntityDestroyed(int entity) override { _records.erase(entity); }
    void OnFilterCreated(const std::shared_ptr<engine::Filter>&) override {}
    void OnWorldResized(int) override {}
    void OnWorldDestroyed(engine::World&) override {}

private:
    engine::World& _world;
    std::map<int, std::vector<std::string>> _records;
    int _created = 0;
};

}  // namespace CodeBase
