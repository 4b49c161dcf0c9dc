/*
 * Carries the owner through an arc to the place where the first hero stood at take-off, writing
 * the transform directly while the navigation agent is switched off. `_time` drives the whole
 * jump: zero means take-off, values below `_duration` mean flight, and anything beyond means
 * landing, which resets it for the next jump. Effects are spawned at take-off and landing by tasks
 * that the ticks do not wait for. The service given to Construct loads their templates.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/SkeletonKingJumpToHeroNode.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace CodeBase {

namespace {

// Seconds each effect instance exists, used both as the delay before its destruction and as the
// length of the attack mark's animation.
constexpr float kEffectLifeTime = 2.0f;

}  // namespace

void SkeletonKingJumpToHeroNode::Construct(
    engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<ILevelProvider>, std::shared_ptr<IAddressableService> addressableService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _addressableService = std::move(addressableService);
    _heroFilter = _ecsService->GetFilter<HeroTag>().End(512);
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _navigationAgentPool = _ecsService->GetPool<NavigationAgentComponent>();
}

BehaviorTreeNodeStatus SkeletonKingJumpToHeroNode::Update() {
    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) || !_transformPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    if (transform == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // The agent is optional: an owner without one makes the same jump, and the two switches below
    // are skipped.
    engine::NavigationAgent* agent = _navigationAgentPool->Has(entity)
                                         ? _navigationAgentPool->Get(entity).NavigationAgent().Get()
                                         : nullptr;

    // Take-off happens once per jump. The hero's position is sampled only here, so the landing
    // point does not follow a hero who moves away during the flight. When no hero with a transform
    // is found, `_endJumpPoint` keeps the value it had.
    if (_time == 0.0f) {
        if (_heroFilter->GetEntitiesCount() > 0) {
            const int hero = (*_heroFilter)[0];
            if (const engine::Transform* heroTransform =
                    _transformPool->Has(hero) ? _transformPool->Get(hero).Transform().Get()
                                              : nullptr) {
                _endJumpPoint = heroTransform->Position();
            }
        }
        SpawnJumpEffectAsync(_addressableService, transform->Position()).Forget();
        // The mark appears at the landing point as the jump starts, which shows where the owner
        // will come down.
        SpawnAttackEffectAsync(_addressableService, _endJumpPoint).Forget();
        _startJumpPoint = transform->Position();
        // While the agent is off, the positions written below are the only movement this node
        // makes; the landing branch turns it on again.
        if (agent != nullptr) {
            agent->SetEnabled(false);
        }
    }

    // With a `_duration` of 1 and frames of 0.4 s, three ticks place the owner at t = 0, 0.4 and
    // 0.8, and the fourth lands without moving it. The condition also protects the division:
    // `_time` starts at 0, so a zero `_duration` goes directly to landing.
    if (_time < _duration) {
        const float t = _time / _duration;
        const float s = engine::Mathf::Clamp01(t);
        // The curve receives the unclamped t and its result is limited to 0..1, so the owner stays
        // between the starting height and `_height` above it. A curve value of 0.5 with a
        // `_height` of 4 lifts it by 2.
        const float h = engine::Mathf::Clamp01(_curve.Evaluate(t));
        // x and z run linearly between the two points, while y depends only on the starting height
        // and the curve. The y of the end point has no part in the path.
        transform->SetPosition({_startJumpPoint.x + s * (_endJumpPoint.x - _startJumpPoint.x),
                                _startJumpPoint.y + static_cast<float>(_height) * h,
                                _startJumpPoint.z + s * (_endJumpPoint.z - _startJumpPoint.z)});
        // Advanced after the position is written, so the first tick shows the owner exactly at its
        // starting point.
        _time += engine::Time::DeltaTime();
        return BehaviorTreeNodeStatus::Running;
    }

    // Returning to zero is what lets the next tick begin a new jump with a newly sampled target.
    _time = 0.0f;
    if (agent != nullptr) {
        agent->SetEnabled(true);
    }
    SpawnDisembarkEffectAsync(_addressableService, _endJumpPoint).Forget();
    return BehaviorTreeNodeStatus::Success;
}

// The three wrappers differ only in the key and the animation flag. They are not coroutines
// themselves but hand back the task of SpawnEffectAsync.
engine::Task<> SkeletonKingJumpToHeroNode::SpawnJumpEffectAsync(
    std::shared_ptr<IAddressableService> service, engine::Vector3 position) {
    return SpawnEffectAsync(std::move(service), AddressableConstants::SkeletonKingJumpEffect,
                            position, false);
}

// The only one of the three effects that is animated.
engine::Task<> SkeletonKingJumpToHeroNode::SpawnAttackEffectAsync(
    std::shared_ptr<IAddressableService> service, engine::Vector3 position) {
    return SpawnEffectAsync(std::move(service), AddressableConstants::SkeletonKingJumpAttackEffect,
                            position, true);
}

engine::Task<> SkeletonKingJumpToHeroNode::SpawnDisembarkEffectAsync(
    std::shared_ptr<IAddressableService> service, engine::Vector3 position) {
    return SpawnEffectAsync(std::move(service), AddressableConstants::DisembarkEffect, position,
                            false);
}

// The service, key and position are taken by value because a coroutine keeps its own copies of
// such parameters. They therefore stay valid across the co_await, after the calling tick has
// returned. The body reads no field of the node.
engine::Task<> SkeletonKingJumpToHeroNode::SpawnEffectAsync(
    std::shared_ptr<IAddressableService> service, std::string key, engine::Vector3 position,
    bool playAnimation) {
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await service->LoadAsync<engine::SceneObject>(key);
    // A missing template shows up as an exception in the task and not as a node status, since
    // Update has not waited for the result.
    if (!prefab) {
        throw engine::InvalidOperationException("No object template under the key \"" + key + "\"");
    }
    engine::SceneObject* instance =
        engine::Object::Instantiate(*prefab, position, engine::Quaternion::Identity());
    if (playAnimation) {
        // A template without a sprite shows its mark unanimated.
        if (engine::SpriteRenderer* sprite =
                instance->GetComponentInChildren<engine::SpriteRenderer>()) {
            PlayAnimation(sprite, kEffectLifeTime);
        }
    }
    // Destruction is delayed by the full life time and is scheduled for animated and plain effects
    // alike.
    engine::Object::Destroy(instance, kEffectLifeTime);
}

// Starts two animations side by side: a turn over the whole life time, and a sequence that fades
// the sprite in, holds it and fades it out.
void SkeletonKingJumpToHeroNode::PlayAnimation(
    const engine::Ref<engine::SpriteRenderer>& spriteRenderer, float lifeTime) {
    engine::Color color = spriteRenderer->Color();
    // The original alpha is saved before it is zeroed, so the fade-in returns to the template's
    // own opacity and not to full opacity.
    const float alpha = color.a;
    color.a = 0.0f;
    spriteRenderer->SetColor(color);

    const engine::Ref<engine::Transform> spriteTransform = spriteRenderer->GetTransform();
    engine::DoLocalRotate(spriteTransform,
                          spriteTransform->LocalEulerAngles() + engine::Vector3(0.0f, 70.0f, 0.0f),
                          lifeTime);
    // The three parts add up to the life time: for 2 seconds they take 0.2, 1.6 and 0.2, so the
    // fade-out ends about when the instance is destroyed.
    engine::Tween::Sequence()
        .Append(engine::DoFade(spriteRenderer, alpha, 0.1f * lifeTime))
        .AppendInterval(0.8f * lifeTime)
        .Append(engine::DoFade(spriteRenderer, 0.0f, 0.1f * lifeTime));
}

// Only the shape and length of the jump are listed; running state such as `_time` and the two jump
// points is left out.
void SkeletonKingJumpToHeroNode::Reflect(engine::TypeBuilder<SkeletonKingJumpToHeroNode>& type) {
    type.Field("_height", &SkeletonKingJumpToHeroNode::_height)
        .Field("_duration", &SkeletonKingJumpToHeroNode::_duration)
        .Field("_curve", &SkeletonKingJumpToHeroNode::_curve)
        .Base<ActionNode>();
}

ENGINE_REGISTER_NODE(SkeletonKingJumpToHeroNode)

}  // namespace CodeBase
