/*
 * Spawns a fading slash sprite object under the hero while the tree runs on. Update finds the
 * owner's transform and starts a task; SpawnSlashAsync gathers the node's values for the static
 * SpawnAsync, which loads the template, attaches an instance and schedules its end. The hero is
 * held as a Ref across the load and resolved only afterwards.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/SpawnHeroSlashEffectNode.h"

#include <string>
#include <utility>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Exceptions.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/RendererTweens.h"

namespace CodeBase {

void SpawnHeroSlashEffectNode::Construct(std::shared_ptr<IEcsService> ecsService,
                                         engine::PackedEntity packedEntity,
                                         std::shared_ptr<IAddressableService> addressableService) {
    _ecsService = std::move(ecsService);
    _packedEntity = packedEntity;
    _addressableService = std::move(addressableService);
    _transformPool = _ecsService->GetPool<TransformComponent>();
}

BehaviorTreeNodeStatus SpawnHeroSlashEffectNode::Update() {
    int entity = -1;
    if (_ecsService->TryUnpackEntity(_packedEntity, entity) && _transformPool->Has(entity)) {
        // Forget lets the task run unawaited, so Success comes back whether or not the slash has
        // appeared, and a load error does not change the status.
        SpawnSlashAsync(_transformPool->Get(entity).Transform()).Forget();
    }
    return BehaviorTreeNodeStatus::Success;
}

engine::Task<> SpawnHeroSlashEffectNode::SpawnSlashAsync(engine::Ref<engine::Transform> parent) {
    // This is a plain forwarding call, not a coroutine: the service and key are read from the node
    // here, before any waiting, and a later change of _number does not affect this slash.
    return SpawnAsync(
        _addressableService,
        _number == 1 ? AddressableConstants::Slash_v1 : AddressableConstants::Slash_v2,
        std::move(parent));
}

// Static, with everything it needs as parameters: the node and its tree may go while the template
// loads.
engine::Task<> SpawnHeroSlashEffectNode::SpawnAsync(
    std::shared_ptr<IAddressableService> addressableService, const char* key,
    engine::Ref<engine::Transform> parent) {
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await addressableService->LoadAsync<engine::SceneObject>(key);
    // A load that finishes without a template is treated as an error, since the instantiation
    // below dereferences it.
    if (!prefab) {
        throw engine::InvalidOperationException(std::string("No object template under the key \"") +
                                                key + "\"");
    }
    // The hero may have been destroyed during the load. Resolving the reference before the
    // co_await could leave a dangling pointer; a hero that is gone ends the task quietly.
    engine::Transform* hero = parent.Get();
    if (hero == nullptr) {
        co_return;
    }
    engine::SceneObject* instance = engine::Object::Instantiate(*prefab, hero);
    for (engine::SpriteRenderer* sprite :
         instance->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Each sprite gets its own fade to alpha 0, so a template built from several sprites
        // vanishes as a whole.
        engine::DoFade(engine::Ref<engine::SpriteRenderer>(sprite), 0.0f, kSlashLifeTime);
    }
    // The delay equals the fade time. A shorter one would cut the fade off, a longer one would
    // keep an invisible object under the hero.
    engine::Object::Destroy(instance, kSlashLifeTime);
}

void SpawnHeroSlashEffectNode::Reflect(engine::TypeBuilder<SpawnHeroSlashEffectNode>& type) {
    type.Field("_number", &SpawnHeroSlashEffectNode::_number).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(SpawnHeroSlashEffectNode)

}  // namespace CodeBase
