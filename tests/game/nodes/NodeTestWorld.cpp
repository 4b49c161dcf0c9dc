/*
 * Builds the actors and records the service calls that the node tests rely on. An actor is a real
 * scene object with an animator and a navigation agent, joined to an entity whose components point
 * back to them; heroes and enemies add their own records to that common base. The doubles do no
 * work: they note the arguments in public lists that a test reads afterwards. Node fields are set
 * through the nodes' registered type information, the same way for any field type.
 */
#include "NodeTestWorld.h"

#include <stdexcept>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/AttackSeriesParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/MovementSpeedParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/AnimatorComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/TemplateReader.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

namespace {

// The body waits for nothing, so a node that awaits a warning is not held up by it.
engine::Task<> Done() {
    co_return;
}

// Heroes and enemies share this one controller, so a state or parameter that a node of either kind
// uses has to be listed here.
constexpr const char* kController = R"({
    "parameters": [{"name": "MovementDeviationX", "type": "float"},
                   {"name": "MovementDeviationY", "type": "float"},
                   {"name": "Combo", "type": "int"},
                   {"name": "Attack", "type": "trigger"}],
    "states": [{"name": "Idle", "length": 1.0, "loop": true},
               {"name": "Run", "length": 1.0, "loop": true},
               {"name": "Attack_1", "length": 0.5}]})";

}  // namespace

// The stick's y becomes the ground's z, and the length is dropped: (3, 4) gives (0.6, 0, 0.8).
engine::Vector3 TestInputFormulas::ConvertInputToDirection(engine::Vector2 input) {
    return engine::Vector3(input.x, 0.0f, input.y).Normalized();
}

engine::Task<> TestMeleeWarnings::SpawnAsync(engine::Transform* parent, float lifeTime,
                                             float range) {
    // The list follows the field order of WarningCall. Position and rotation stay at their
    // defaults, because this kind of warning is given a parent instead.
    Calls.push_back({parent, {}, {}, lifeTime, range});
    return Done();
}

engine::Task<> TestRangeWarnings::SpawnAsync(engine::Transform* parent, float lifeTime,
                                             float range) {
    Calls.push_back({parent, {}, {}, lifeTime, range});
    return Done();
}

engine::Task<> TestLeapWarnings::SpawnAsync(engine::Vector3 position, engine::Quaternion rotation,
                                            float lifeTime) {
    // The reverse of the other two doubles: a place in the world and no parent, with 0 for the
    // range that this call does not have.
    Calls.push_back({nullptr, position, rotation, lifeTime, 0.0f});
    return Done();
}

engine::Task<engine::PackedEntity> TestEnemyFactory::SpawnAsync(EnemyType enemyType, float delay,
                                                                engine::CancellationToken token) {
    // The token is kept so that a test can look at it after the node has run. The entity handed
    // back is an empty handle, not an actor.
    Spawns.push_back({enemyType, delay, token});
    co_return engine::PackedEntity{};
}

// The field is looked up by its persisted name and its reader writes the value into the node.
void SetField(BaseBehaviorTreeNode& node, std::string_view field, const nlohmann::json& value) {
    engine::CatalogueReadContext context("test", nullptr);
    const engine::FieldInfo* info = node.GetNodeType().FindField(field);
    // An unknown name throws, so a misspelt field stops the test instead of leaving the node at
    // its default.
    if (info == nullptr) {
        throw std::invalid_argument("no field " + std::string(field));
    }
    info->read(&node, value, context);
}

NodeTest::NodeTest() {
    controller = engine::AnimatorController::FromJson(kController, "Test.controller");
}

NodeTest::~NodeTest() = default;

int NodeTest::Hero(engine::Vector3 at) {
    const int entity = Actor("Hero", at, 6);
    Add<HeroTag>(entity);
    // These lists fill the records by position, so a change in the order of their fields has to be
    // repeated here.
    Add<KnifeItemParameters>(entity) = {3, 3, 1.5f, 0.0f};
    Add<AttackSeriesParameters>(entity) = {0, 1.3f, 0.0f};
    Add<StrafeItemParameters>(entity) = {1, 1, 3.0f, 0.2f, 1.5f, 0.0f};
    return entity;
}

int NodeTest::Enemy(engine::Vector3 at, int health) {
    const int entity = Actor("Enemy", at, health);
    Add<EnemyTag>(entity);
    return entity;
}

int NodeTest::Actor(const char* name, engine::Vector3 at, int health) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    // Placed before the agent is added, so the agent is created on an object that already stands
    // at its start position.
    object->GetTransform()->SetPosition(at);
    auto* animator = object->AddComponent<engine::Animator>();
    // The animator gets a bare pointer; the fixture's shared pointer owns the controller.
    animator->SetController(controller.get());
    auto* agent = object->AddComponent<engine::NavigationAgent>();

    const int entity = ecs->AddEntity();
    Add<TransformComponent>(entity) = TransformComponent(object->GetTransform());
    Add<SceneObjectComponent>(entity) = SceneObjectComponent(object);
    Add<AnimatorComponent>(entity) = AnimatorComponent(animator);
    Add<NavigationAgentComponent>(entity) = NavigationAgentComponent(agent);
    Add<MovementSpeedParameters>(entity) = MovementSpeedParameters(2.6f);
    Add<HealthParameters>(entity) = HealthParameters(health);
    return entity;
}

// Like the two accessors below, this dereferences without a check, so the entity must still exist
// and have the component.
engine::Transform& NodeTest::TransformOf(int entity) {
    return *Get<TransformComponent>(entity).Transform();
}

engine::Animator& NodeTest::AnimatorOf(int entity) {
    return *Get<AnimatorComponent>(entity).Animator();
}

engine::NavigationAgent& NodeTest::AgentOf(int entity) {
    return *Get<NavigationAgentComponent>(entity).NavigationAgent();
}

engine::PackedEntity NodeTest::GoneEntity() {
    const int entity = ecs->AddEntity();
    // The handle is taken while the entity is alive; deleting it afterwards is what makes the
    // handle stale.
    const engine::PackedEntity packed = ecs->PackEntity(entity);
    ecs->DelEntity(entity);
    return packed;
}

std::vector<engine::SceneObject*> NodeTest::Roots(std::string_view name) {
    std::vector<engine::SceneObject*> roots;
    for (const auto& root : engine::SceneManager::Instance().ActiveScene().RootObjects()) {
        // An object whose destruction was requested can still be listed among the roots, so it is
        // filtered out here. The returned pointers are borrowed from the scene.
        if (root->Name() == name && !root->IsDestroyRequested()) {
            roots.push_back(root.get());
        }
    }
    return roots;
}

}  // namespace CodeBase
