/*
 * Slows the owner by adding or lengthening an effect in the pool that Construct fetches, so
 * Construct must run before the first tick. The intensity comes from the tree file and is checked
 * while it is read, before a tick can use it.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Effects/SlowingEffectNode.h"

#include <string>
#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"

namespace CodeBase {

void SlowingEffectNode::Construct(engine::PackedEntity packedEntity,
                                  std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _slowMovementEffectPool = _ecsService->GetPool<SlowMovementEffect>();
}

BehaviorTreeNodeStatus SlowingEffectNode::Update() {
    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const float frameTime = engine::Time::DeltaTime();
    if (_slowMovementEffectPool->Has(entity)) {
        // Only the time grows here, so an effect already present with intensity 2 stays at 2 even
        // if this node's own is 4.
        _slowMovementEffectPool->Get(entity).Duration += frameTime;
    } else {
        _slowMovementEffectPool->Add(entity) = SlowMovementEffect(_slowIntensity, 2.0f * frameTime);
    }
    return BehaviorTreeNodeStatus::Success;
}

void SlowingEffectNode::Reflect(engine::TypeBuilder<SlowingEffectNode>& type) {
    // The code below takes the last entry of the field list to be this one; another field
    // registered after it would get the range check instead.
    type.Field("_slowIntensity", &SlowingEffectNode::_slowIntensity).Base<ActionNode>();
    // Checked as it is read, so that the error names the file, the node and the field.
    auto& intensity = type.Info().fields.back();
    intensity.read = [read = std::move(intensity.read)](void* node, const nlohmann::json& value,
                                                        engine::ReadContext& context) {
        // The plain reader runs first, so the check sees the value just stored in the node.
        read(node, value, context);
        const float slowIntensity =
            engine::TypeBuilder<SlowingEffectNode>::Self(node)->_slowIntensity;
        // Negating the range also rejects NaN, which fails both comparisons; 1 and 5 themselves
        // pass.
        if (!(slowIntensity >= 1.0f && slowIntensity <= 5.0f)) {
            context.Fail("the slow intensity divides the speed and must lie between 1 and 5, not " +
                         std::to_string(slowIntensity));
        }
    };
}

ENGINE_REGISTER_NODE(SlowingEffectNode)

}  // namespace CodeBase
