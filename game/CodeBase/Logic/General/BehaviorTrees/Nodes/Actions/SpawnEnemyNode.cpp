/*
 * Each tick tests the owner, makes sure the per-frame watch exists, then starts a detached spawn
 * that carries a token from _ownerLife. The node's spawns share that one source, so a single
 * Cancel, from the watch or the destructor, reaches them all. Construct must run before the first
 * tick, because Update uses the services and pool stored there.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/SpawnEnemyNode.h"

#include <cstdint>
#include <utility>

#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Enemies/IEnemyFactory.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

namespace {

constexpr float kSpawnDelay = 2.0f;

}  // namespace

SpawnEnemyNode::~SpawnEnemyNode() {
    // Null when no tick ever found a living owner. The watch's callback captures a raw this, so
    // the subscription must not outlive the node.
    if (_ownerWatch) {
        _ownerWatch->Dispose();
    }
    _ownerLife.Cancel();
}

void SpawnEnemyNode::Construct(engine::PackedEntity packedEntity,
                               std::shared_ptr<IEcsService> ecsService,
                               std::shared_ptr<IEnemyFactory> enemyFactory) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _enemyFactory = std::move(enemyFactory);
    _healthParametersPool = _ecsService->GetPool<HealthParameters>();
}

BehaviorTreeNodeStatus SpawnEnemyNode::Update() {
    if (!IsOwnerAlive()) {
        return BehaviorTreeNodeStatus::Failure;
    }
    WatchOwner();
    _enemyFactory->SpawnAsync(EnemyType, kSpawnDelay, _ownerLife.Token()).Forget();
    return BehaviorTreeNodeStatus::Success;
}

bool SpawnEnemyNode::IsOwnerAlive() const {
    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity)) {
        return false;
    }
    // An owner without HealthParameters counts as alive; testing Has first keeps Get from being
    // reached for such an entity.
    return !_healthParametersPool->Has(entity) ||
           _healthParametersPool->Get(entity).CurrentHealth >= 1;
}

void SpawnEnemyNode::WatchOwner() {
    // One subscription serves every later tick; without this return each summon would add another
    // callback.
    if (_ownerWatch) {
        return;
    }
    // Subscribed during a tree's tick, so it runs after the damage calculation in every frame:
    // a death is seen in the frame it happens, before any later load of a summon completes.
    _ownerWatch = engine::Observable::EveryUpdate().Subscribe([this](std::int64_t) {
        if (!_ownerLife.IsCancellationRequested() && !IsOwnerAlive()) {
            _ownerLife.Cancel();
        }
    });
}

void SpawnEnemyNode::Reflect(engine::TypeBuilder<SpawnEnemyNode>& type) {
    type.Field("EnemyType", &SpawnEnemyNode::EnemyType).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(SpawnEnemyNode)

}  // namespace CodeBase
