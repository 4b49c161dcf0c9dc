#pragma once
// TestEcsService: an IEcsService over a world of its own, for tests that need the entity world
// without the project's services. ReplaceWorld() stands for the world's rebuild at a scene load.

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

private:
    std::unique_ptr<engine::World> _world;
};

}  // namespace CodeBase
