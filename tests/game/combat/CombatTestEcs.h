#pragma once
// Test doubles for the combat tests: an entity world service over a world of its own that a test
// can replace (as a scene load does), and an asset service that serves objects put under keys,
// one frame after each request, the way the catalogue completes loads.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/ecs/World.h"
#include "engine/tasks/FrameAwaitable.h"

namespace CodeBase {

class CombatTestEcs final : public IEcsService {
public:
    CombatTestEcs() : _world(std::make_unique<engine::World>()) {}

    int AddEntity() override { return _world->NewEntity(); }
    void DelEntity(int entity) override { _world->DelEntity(entity); }
    engine::PackedEntity PackEntity(int entity) override { return _world->PackEntity(entity); }
    int UnpackEntity(engine::PackedEntity packedEntity) override {
        int entity = -1;
        if (!_world->TryUnpackEntity(packedEntity, entity)) {
            throw std::invalid_argument("Entity not found");
        }
        return entity;
    }
    bool TryUnpackEntity(engine::PackedEntity packedEntity, int& entity) override {
        return _world->TryUnpackEntity(packedEntity, entity);
    }
    engine::World& CurrentWorld() override { return *_world; }

    // Destroys the world and starts a new one, as a scene load does.
    void ReplaceWorld() {
        _world->Destroy();
        _world = std::make_unique<engine::World>();
    }

    template <class T>
    T& Add(int entity) {
        return GetPool<T>()->Add(entity);
    }
    template <class T>
    bool Has(int entity) {
        return GetPool<T>()->Has(entity);
    }
    template <class T>
    T& Get(int entity) {
        return GetPool<T>()->Get(entity);
    }

private:
    std::unique_ptr<engine::World> _world;
};

class CombatTestAssets final : public IAddressableService {
public:
    void Put(std::string key, std::shared_ptr<engine::Object> asset) {
        _assets[std::move(key)] = std::move(asset);
    }
    // Loads complete this many frames after their request (1: in the next frame's update).
    void SetLoadFrames(int frames) noexcept { _loadFrames = frames; }
    const std::vector<std::string>& Requests() const noexcept { return _requests; }

    engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(std::string addressableName,
                                                                  const AssetType& type) override {
        _requests.push_back(addressableName);
        return Serve(this, std::move(addressableName), &type, _loadFrames);
    }
    engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(
        engine::AssetReference assetReference, const AssetType& type) override {
        return LoadObjectAsync(assetReference.RuntimeKey(), type);
    }
    engine::Task<std::vector<std::shared_ptr<engine::SceneObject>>> LoadAsync(
        std::vector<engine::AssetReference>) override {
        throw std::logic_error("not used by the combat tests");
    }
    void ReleaseAsset(const std::string&) override {}

private:
    static engine::Task<std::shared_ptr<engine::Object>> Serve(CombatTestAssets* self,
                                                               std::string key,
                                                               const AssetType* type, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            co_await engine::Yield();
        }
        auto found = self->_assets.find(key);
        if (found == self->_assets.end()) {
            throw std::runtime_error("no asset under key '" + key + "'");
        }
        co_return type->test(found->second.get()) ? found->second : nullptr;
    }

    std::map<std::string, std::shared_ptr<engine::Object>> _assets;
    std::vector<std::string> _requests;
    int _loadFrames = 1;
};

}  // namespace CodeBase
