#pragma once
// A small world for the action-node tests: a fresh engine, an entity world, actors made of real
// scene objects, and test doubles of the services the nodes are given. Tests build a node, give it
// its Construct arguments themselves and tick it once per Frame().

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Data/Static/Enums/EnemyType.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyAttackNotificationEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyAttackRangeEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyLeapAttackNotificationEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Enemies/IEnemyFactory.h"
#include "CodeBase/Logic.Interfaces/General/Formulas/IInputFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Objects/Levels/ILevelProvider.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/BaseBehaviorTreeNode.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroAttackInputModule.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroMoveInputModule.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroStrafeInputModule.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Ref.h"
#include "support/TestAddressableService.h"
#include "support/TestEcsService.h"

namespace engine {
class Animator;
class NavigationAgent;
class SceneObject;
class Transform;
}  // namespace engine

namespace CodeBase {

using Status = BehaviorTreeNodeStatus;

// Input values that tests set directly, as the fixed steps would.
class TestHeroInputSystem final : public IHeroInputSystem {
public:
    HeroMoveInputModule& MoveInputActions() override { return Move; }
    HeroStrafeInputModule& StrafeInputActions() override { return Strafe; }
    HeroAttackInputModule& AttackInputActions() override { return Attack; }

    HeroMoveInputModule Move{nullptr};
    HeroStrafeInputModule Strafe{nullptr};
    HeroAttackInputModule Attack{nullptr};
};

// A camera looking along +z from above: stick (x, y) is the ground direction (x, 0, y), made unit
// length, or zero.
class TestInputFormulas final : public IInputFormulas {
public:
    engine::Vector3 ConvertInputToDirection(engine::Vector2 input) override;
    bool HasUI(engine::Vector3) override { return false; }
    const std::vector<engine::RaycastResult>& GetRaycastResults(engine::Vector3) override {
        return _none;
    }
    bool HasClick(engine::Vector3, const std::vector<engine::Ref<engine::SceneObject>>&) override {
        return false;
    }

private:
    std::vector<engine::RaycastResult> _none;
};

struct WarningCall {
    engine::Transform* parent = nullptr;
    engine::Vector3 position;
    engine::Quaternion rotation;
    float lifeTime = 0.0f;
    float range = 0.0f;
};

class TestMeleeWarnings final : public IEnemyAttackNotificationEffectFactory {
public:
    engine::Task<> SpawnAsync(engine::Transform* parent, float lifeTime, float range) override;
    std::vector<WarningCall> Calls;
};

class TestRangeWarnings final : public IEnemyAttackRangeEffectFactory {
public:
    engine::Task<> SpawnAsync(engine::Transform* parent, float lifeTime, float range) override;
    std::vector<WarningCall> Calls;
};

class TestLeapWarnings final : public IEnemyLeapAttackNotificationEffectFactory {
public:
    engine::Task<> SpawnAsync(engine::Vector3 position, engine::Quaternion rotation,
                              float lifeTime) override;
    std::vector<WarningCall> Calls;
};

class TestEnemyFactory final : public IEnemyFactory {
public:
    struct Spawn {
        EnemyType type;
        float delay;
        engine::CancellationToken token;
    };
    engine::Task<engine::PackedEntity> SpawnAsync(EnemyType enemyType, float delay,
                                                  engine::CancellationToken) override;
    std::vector<Spawn> Spawns;
};

class TestLevelProvider final : public ILevelProvider {
public:
    const engine::IReadOnlyReactiveProperty<engine::Ref<LevelMediator>>& Level() const override {
        return _level;
    }
    void Register(LevelMediator* levelMediator) override { _level.SetValue(levelMediator); }

private:
    engine::ReactiveProperty<engine::Ref<LevelMediator>> _level;
};

// Sets a registered (persisted) field from its file form, as a tree file does.
void SetField(BaseBehaviorTreeNode& node, std::string_view field, const nlohmann::json& value);

class NodeTest : public ::testing::Test {
protected:
    NodeTest();
    ~NodeTest() override;

    // One frame at a steady 60 frames per second (or the given frame time).
    void Frame(double seconds = 1.0 / 60.0) { engine.Tick(seconds); }

    // A hero with every record the hero's assembly gives it, standing at `at`.
    int Hero(engine::Vector3 at = {});
    // An enemy with the records of the enemy assembly.
    int Enemy(engine::Vector3 at, int health = 3);

    // The records both kinds of actor share.
    int Actor(const char* name, engine::Vector3 at, int health);

    engine::Transform& TransformOf(int entity);
    engine::Animator& AnimatorOf(int entity);
    engine::NavigationAgent& AgentOf(int entity);
    engine::PackedEntity Pack(int entity) { return ecs->PackEntity(entity); }
    // A handle whose entity has been deleted.
    engine::PackedEntity GoneEntity();

    template <class T>
    T& Add(int entity) {
        return ecs->GetPool<T>()->Add(entity);
    }
    template <class T>
    bool Has(int entity) {
        return ecs->GetPool<T>()->Has(entity);
    }
    template <class T>
    T& Get(int entity) {
        return ecs->GetPool<T>()->Get(entity);
    }

    // A node with the given persisted fields.
    template <class N>
    std::shared_ptr<N> Node(const nlohmann::json& fields = nlohmann::json::object()) {
        auto node = std::make_shared<N>();
        for (const auto& [name, value] : fields.items()) {
            SetField(*node, name, value);
        }
        return node;
    }

    // The active scene's root objects of this name that are not on their way out.
    static std::vector<engine::SceneObject*> Roots(std::string_view name);

    engine::Engine engine;
    // Keeps the agents' one warning about the missing navigation mesh (agents then move straight
    // to their next positions) out of the output; tests may read it.
    engine::LogCapture log;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
    std::shared_ptr<TestHeroInputSystem> input = std::make_shared<TestHeroInputSystem>();
    std::shared_ptr<TestInputFormulas> inputFormulas = std::make_shared<TestInputFormulas>();
    std::shared_ptr<engine::AnimatorController> controller;
};

}  // namespace CodeBase
