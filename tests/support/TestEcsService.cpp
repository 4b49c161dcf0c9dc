/*
 * Forwards entity calls to a world that it owns and can swap for a new one.
 */
#include "support/TestEcsService.h"

#include "engine/core/Exceptions.h"

namespace CodeBase {

TestEcsService::TestEcsService() : _world(std::make_unique<engine::World>()) {}

TestEcsService::~TestEcsService() = default;

int TestEcsService::AddEntity() {
    return _world->NewEntity();
}

void TestEcsService::DelEntity(int entity) {
    _world->DelEntity(entity);
}

engine::PackedEntity TestEcsService::PackEntity(int entity) {
    return _world->PackEntity(entity);
}

int TestEcsService::UnpackEntity(engine::PackedEntity packedEntity) {
    int entity = 0;
    // Turns the world's false result into an exception; TryUnpackEntity is the variant that
    // reports it without throwing.
    if (!_world->TryUnpackEntity(packedEntity, entity)) {
        throw engine::ArgumentException("Entity not found");
    }
    return entity;
}

bool TestEcsService::TryUnpackEntity(engine::PackedEntity packedEntity, int& entity) {
    return _world->TryUnpackEntity(packedEntity, entity);
}

void TestEcsService::ReplaceWorld() {
    _world->Destroy();
    // Assigning frees the old world, so references taken from CurrentWorld() earlier dangle and
    // must be fetched again.
    _world = std::make_unique<engine::World>();
}

}  // namespace CodeBase
