#pragma once
// TestEcsService: an IEcsService over a world of its own, for tests that need the entity world
// without the project's services. ReplaceWorld() stands for the world's rebuild at a scene load;
// Add, Has and Get reach a record of an entity in one call.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"

namespace CodeBase {

class TestEcsService final : public IEcsService {
public:
    TestEcsService();
    ~TestEcsService() override;

    int AddEntity() override;
    void DelEntity(int entity) override;
    engine::PackedEntity PackEntity(int entity) override;
    int UnpackEntity(engine::PackedEntity packedEntity) override;
    bool TryUnpackEntity(engine::PackedEntity packedEntity, int& entity) override;
    engine::World& CurrentWorld() override { return *_world; }

    // Destroys the current world and makes a new, empty one.
    void ReplaceWorld();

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

}  // namespace CodeBase
