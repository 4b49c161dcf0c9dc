/*
 * Owns the current entity world, forwards entity calls to it and swaps it when scene loading
 * starts. Construction and each swap run InitWorld before TryInitWorldDebug, since the editor view
 * is built on the world just made. Dispose ends the subscription and then destroys the world
 * without making another.
 */
#include "CodeBase/Logic/General/Services/ECS/EcsService.h"

#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneService.h"
#include "CodeBase/Logic/General/Services/ECS/Debug/EcsDebug.h"
#include "engine/core/Exceptions.h"
#include "engine/input/Platform.h"

namespace CodeBase {

EcsService::EcsService(std::shared_ptr<ISceneService> sceneService) {
    // Comes before the subscription because its handler destroys the current world on a true value
    // and so needs one to exist.
    InitWorld();
    TryInitWorldDebug();
    _disposable = sceneService->IsSceneLoading().Subscribe(
        [this](const bool& isLoading) { OnSceneLoading(isLoading); });
}

// Defined here, where EcsDebug is a complete type, as unique_ptr needs in order to delete it.
EcsService::~EcsService() = default;

int EcsService::AddEntity() {
    return _ecsWorld->NewEntity();
}

void EcsService::DelEntity(int entity) {
    _ecsWorld->DelEntity(entity);
}

engine::PackedEntity EcsService::PackEntity(int entity) {
    return _ecsWorld->PackEntity(entity);
}

int EcsService::UnpackEntity(engine::PackedEntity packedEntity) {
    int entity = 0;
    if (!TryUnpackEntity(packedEntity, entity)) {
        // A handle whose entity is gone is reported as a null argument named "Entity not found".
        throw engine::ArgumentException("Value cannot be null. (Parameter 'Entity not found')");
    }
    return entity;
}

bool EcsService::TryUnpackEntity(engine::PackedEntity packedEntity, int& entity) {
    return engine::TryUnpackEntity(_ecsWorld.get(), packedEntity, entity);
}

void EcsService::Dispose() {
    // Ended first, so that a later loading flag cannot build a new world after disposal.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    DestroyWorld();
}

void EcsService::InitWorld() {
    _ecsWorld = std::make_unique<engine::World>();
}

void EcsService::TryInitWorldDebug() {
    if (engine::Platform::IsEditor()) {
        _ecsDebug = std::make_unique<EcsDebug>(*_ecsWorld);
    }
}

void EcsService::OnSceneLoading(bool isLoading) {
    if (!isLoading) {
        return;
    }
    DestroyWorld();
    InitWorld();
    TryInitWorldDebug();
}

void EcsService::DestroyWorld() {
    // The view hears the world's destruction (it removes its objects), then goes with it.
    _ecsWorld->Destroy();
    // Must happen before InitWorld replaces the world, because the view's destructor still calls
    // the world it was made for.
    _ecsDebug.reset();
}

}  // namespace CodeBase
