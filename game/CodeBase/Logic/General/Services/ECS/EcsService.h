#pragma once
// The entity world of the whole run. The service owns exactly one current world and replaces it
// with an empty one each time the scene service's loading flag turns true, which happens inside
// ISceneService::LoadAsync, before its delay: every scene starts without entities. Pools and
// filters taken from a replaced world stay usable but hold no entity from then on, and handles
// packed in it never unpack again (the world's generations do not repeat across worlds).
//
// In the editor (engine::Platform::IsEditor()) each world is mirrored by an EcsDebug view; on a
// device no view and no "ECS" object exist.
//
// A pool of a replaced world takes a component added through it (say by a spawn that began before
// the load) into a throwaway record and keeps nothing. After Dispose the last world is destroyed
// and nothing replaces it: CurrentWorld() then hands out empty, detached pools and filters, and
// AddEntity is a programmer error.
//
// UnpackEntity's argument-null error is an engine::ArgumentException (the engine has no
// argument-null type) with the message "Value cannot be null. (Parameter 'Entity not found')".

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class EcsDebug;
class ISceneService;

class EcsService final : public IEcsService, public engine::IDisposable {
public:
    ENGINE_INJECT(EcsService(std::shared_ptr<ISceneService> sceneService));
    ~EcsService() override;

    int AddEntity() override;
    void DelEntity(int entity) override;
    engine::PackedEntity PackEntity(int entity) override;
    int UnpackEntity(engine::PackedEntity packedEntity) override;
    bool TryUnpackEntity(engine::PackedEntity packedEntity, int& entity) override;
    engine::World& CurrentWorld() override { return *_ecsWorld; }

    void Dispose() override;

private:
    void InitWorld();
    void TryInitWorldDebug();
    void OnSceneLoading(bool isLoading);
    void DestroyWorld();

    engine::DisposablePtr _disposable;
    std::unique_ptr<engine::World> _ecsWorld;
    // Declared after the world, so that it is destroyed first and leaves the world's listeners.
    std::unique_ptr<EcsDebug> _ecsDebug;
};

}  // namespace CodeBase
