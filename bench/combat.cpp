// Combat simulation costs: one frame of the per-frame combat systems (damage, hit flash,
// destruction, knife and strafe charges, strafe motion, attack series, movement speed and effect
// expiry) with 1,000 enemies and the hero, 100 enemies taking a hit each frame; and one
// nearest-enemy query over 1,000 enemies.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Effects/BlockDamageEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Effects/SlowMovementEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/AttackSeriesEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/StrafeEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/SubtractStaminaEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/AttackSeriesParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/MovementSpeedParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/MeshRendererComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic/General/Formulas/EnemyFormulas.h"
#include "CodeBase/Logic/General/Systems/AttackSeriesSystem.h"
#include "CodeBase/Logic/General/Systems/DamageCalculationSystem.h"
#include "CodeBase/Logic/General/Systems/DamageVisualizationSystem.h"
#include "CodeBase/Logic/General/Systems/DestroySystem.h"
#include "CodeBase/Logic/General/Systems/Effects/BlockDamageEffectSystem.h"
#include "CodeBase/Logic/General/Systems/Effects/SlowMovementEffectSystem.h"
#include "CodeBase/Logic/General/Systems/Movements/MovementSpeedSystem.h"
#include "CodeBase/Logic/General/Systems/Movements/StrafeSystem.h"
#include "CodeBase/Logic/General/Systems/StaminaSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace CodeBase;

constexpr int kEnemies = 1'000;
// A tenth of the enemies, each given at most one hit per frame.
constexpr int kHitsPerFrame = 100;
constexpr double kFrame = 1.0 / 60.0;

// Forwards entity calls to one world that it owns. The pools the arena asks for come through the
// interface, which reaches that world by CurrentWorld.
class BenchEcs final : public IEcsService {
public:
    int AddEntity() override { return world_.NewEntity(); }
    void DelEntity(int entity) override { world_.DelEntity(entity); }
    engine::PackedEntity PackEntity(int entity) override { return world_.PackEntity(entity); }
    int UnpackEntity(engine::PackedEntity packed) override { return world_.UnpackEntity(packed); }
    bool TryUnpackEntity(engine::PackedEntity packed, int& entity) override {
        return world_.TryUnpackEntity(packed, entity);
    }
    engine::World& CurrentWorld() override { return world_; }

private:
    engine::World world_;
};

// Serves the flash material at once.
class BenchAssets final : public IAddressableService {
public:
    explicit BenchAssets(std::shared_ptr<engine::Object> material)
        : material_(std::move(material)) {}
    // The key and the type are ignored: whatever is asked for, the answer is the one material, in
    // a task that is already complete, so no frame is spent waiting for a load.
    engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(std::string,
                                                                  const AssetType&) override {
        return engine::Task<std::shared_ptr<engine::Object>>::FromResult(material_);
    }
    engine::Task<std::shared_ptr<engine::Object>> LoadObjectAsync(engine::AssetReference,
                                                                  const AssetType&) override {
        return engine::Task<std::shared_ptr<engine::Object>>::FromResult(material_);
    }
    engine::Task<std::vector<std::shared_ptr<engine::SceneObject>>> LoadAsync(
        std::vector<engine::AssetReference>) override {
        // Fails loudly if a system under test starts loading scene objects, which this class has
        // none of.
        throw std::logic_error("not used");
    }
    // Nothing to release: the material is held by the shared pointer below for as long as this
    // object lives.
    void ReleaseAsset(const std::string&) override {}

private:
    std::shared_ptr<engine::Object> material_;
};

// 1,000 enemies on a 20 x 20 grid with three renderers each, and the hero on the same floor.
struct Arena {
    Arena() {
        engine::SceneObject* floor = engine::SceneObject::Create("Floor");
        floor->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->GetTransform()->SetLocalScale({100.0f, 1.0f, 100.0f});
        floor->AddComponent<engine::NavMeshSource>();
        // Built after the floor's source is in place and before the hero's agent is added.
        engine::NavMesh::Instance().Build();

        engine::Material* bone = engine::Material::Create("Bone");
        for (int i = 0; i < kEnemies; ++i) {
            const int entity = ecs->AddEntity();
            ecs->GetPool<EnemyTag>()->Add(entity);
            engine::SceneObject* object = engine::SceneObject::Create("Enemy");
            // The index is split into 40 columns and 25 rows one unit apart: x runs from -20 to 19
            // and z from -12 to 12. Enemy 41, for example, stands at (-19, 0, -11).
            object->GetTransform()->SetPosition(
                {static_cast<float>(i % 40) - 20.0f, 0.0f, static_cast<float>(i / 40) - 12.0f});
            ecs->GetPool<TransformComponent>()->Add(entity) =
                TransformComponent(object->GetTransform());
            ecs->GetPool<SceneObjectComponent>()->Add(entity) = SceneObjectComponent(object);
            // Hits take 1 damage each, so a billion health keeps every enemy alive through the run
            // and the load stays the same from the first frame to the last.
            ecs->GetPool<HealthParameters>()->Add(entity) = HealthParameters(1'000'000'000);
            ecs->GetPool<MovementSpeedParameters>()->Add(entity) = MovementSpeedParameters(2.6f);
            // This reference is used until the end of the loop below, which adds nothing to the
            // same pool.
            MeshRendererComponent& renderers = ecs->GetPool<MeshRendererComponent>()->Add(entity);
            for (int part = 0; part < 3; ++part) {
                auto* renderer = engine::SceneObject::Create("Part", object->GetTransform())
                                     ->AddComponent<engine::MeshRenderer>();
                // All 3,000 parts start on the same material object.
                renderer->SetSharedMaterials({bone});
                renderers.MeshRenderers.emplace_back(renderer);
            }
            enemies.push_back(entity);
        }

        hero = ecs->AddEntity();
        ecs->GetPool<HeroTag>()->Add(hero);
        heroObject = engine::SceneObject::Create("Hero");
        auto* agent = heroObject->AddComponent<engine::NavigationAgent>();
        ecs->GetPool<TransformComponent>()->Add(hero) =
            TransformComponent(heroObject->GetTransform());
        ecs->GetPool<NavigationAgentComponent>()->Add(hero) = NavigationAgentComponent(agent);
        // The hero's health stays out of the hit count: damage events go to enemies only.
        ecs->GetPool<HealthParameters>()->Add(hero) = HealthParameters(6);
        ecs->GetPool<MovementSpeedParameters>()->Add(hero) = MovementSpeedParameters(2.6f);
        // The braced values here and in the next two lines are positional, so their order has to
        // follow that of the component's fields.
        ecs->GetPool<KnifeItemParameters>()->Add(hero) = {3, 3, 1.5f, 0.0f};
        ecs->GetPool<StrafeItemParameters>()->Add(hero) = {1, 1, 3.0f, 0.2f, 1.5f, 0.0f};
        ecs->GetPool<AttackSeriesParameters>()->Add(hero) = {0, 1.3f, 0.0f};
    }

    // What the trees add in a frame: 100 hits across the enemies, slows and blocks on some of
    // them, and the hero's spend, attack and strafe.
    void AddFrameEvents() {
        auto damage = ecs->GetPool<TakeDamageEvent>();
        auto slow = ecs->GetPool<SlowMovementEffect>();
        auto block = ecs->GetPool<BlockDamageEffect>();
        for (int i = 0; i < kHitsPerFrame; ++i) {
            // Steps of 7 spread the hits: with next at 0 they land on enemies 0, 7, 14 and so on
            // up to 693. The span is under 1,000, so no enemy is picked twice in one frame, even
            // when the index wraps past the end.
            const int entity = enemies[static_cast<std::size_t>((next + i * 7) % kEnemies)];
            // An event or effect may still be there from an earlier frame, and a component is
            // added only to an entity that lacks it. The same check guards every Add in this
            // method.
            if (!damage->Has(entity)) {
                damage->Add(entity).Damage = 1;
            }
            // 25 of the 100 picks qualify for a slow.
            if (i % 4 == 0 && !slow->Has(entity)) {
                slow->Add(entity) = SlowMovementEffect(2.0f, 0.05f);
            }
            // 10 of the 100 picks qualify for a block. Its Duration of 0.02 is slightly longer
            // than one kFrame, about 0.0167.
            if (i % 10 == 0 && !block->Has(entity)) {
                block->Add(entity).Duration = 0.02f;
            }
        }
        // Shifts the whole pattern by one enemy per frame, so over 1,000 frames every enemy takes
        // its turn.
        next = (next + 1) % kEnemies;
        if (!ecs->GetPool<SubtractStaminaEvent>()->Has(hero)) {
            ecs->GetPool<SubtractStaminaEvent>()->Add(hero).Value = 1;
        }
        if (!ecs->GetPool<AttackSeriesEvent>()->Has(hero)) {
            ecs->GetPool<AttackSeriesEvent>()->Add(hero);
        }
        if (!ecs->GetPool<StrafeEvent>()->Has(hero)) {
            StrafeEvent& strafe = ecs->GetPool<StrafeEvent>()->Add(hero);
            strafe.Direction = {direction, 0.0f, 0.0f};
            strafe.StartPosition = heroObject->GetTransform()->Position();
            // Turns around only when a strafe was really added, so successive strafes go right and
            // left in turn and the hero does not drift off the floor.
            direction = -direction;
        }
    }

    // Declared first, so it exists before the constructor body creates scene objects and is
    // destroyed after the other members.
    engine::Engine engine;
    engine::LogCapture log;
    std::shared_ptr<BenchEcs> ecs = std::make_shared<BenchEcs>();
    // Entity ids in order of creation, which is also the order of the grid.
    std::vector<int> enemies;
    int hero = -1;
    engine::SceneObject* heroObject = nullptr;
    // Index of the enemy that takes the first hit of the next frame, from 0 to 999.
    int next = 0;
    float direction = 1.0f;
};

// Nothing here calls the systems directly: they are built on the arena's ECS and the engine's Tick
// drives them. They therefore have to exist before the first Tick and stay in scope through the
// timed loop. The arena is declared before them, so it outlives them.
void BM_CombatFrame(benchmark::State& state) {
    Arena arena;
    auto assets = std::make_shared<BenchAssets>(std::make_shared<engine::Material>("Flash"));
    MovementSpeedSystem speed(arena.ecs);
    SlowMovementEffectSystem slow(arena.ecs);
    BlockDamageEffectSystem block(arena.ecs);
    DamageCalculationSystem damage(arena.ecs);
    DamageVisualizationSystem visualization(arena.ecs, assets);
    DestroySystem destroy(arena.ecs);
    StaminaSystem stamina(arena.ecs);
    StrafeSystem strafe(arena.ecs);
    AttackSeriesSystem series(arena.ecs);
    for (int frame = 0; frame < 120; ++frame) {  // into the steady state of flashes and effects
        arena.AddFrameEvents();
        arena.engine.Tick(kFrame);
    }
    // Starts at the warm-up's count, because the health lost in those 120 frames is part of the
    // total below.
    std::int64_t frames = 120;
    for (auto _ : state) {
        arena.AddFrameEvents();
        arena.engine.Tick(kFrame);
        ++frames;
    }
    // Damage is 1 per hit, so lost health counts the hits that got through. A loss of 12,000 over
    // 120 frames would give 100 per frame, the most that AddFrameEvents can cause; a value near
    // zero would mean that the damage was not being applied.
    long long lost = 0;
    auto health = arena.ecs->GetPool<HealthParameters>();
    for (int enemy : arena.enemies) {
        lost += health->Get(enemy).MaxHealth - health->Get(enemy).CurrentHealth;
    }
    state.counters["hits_per_frame"] = static_cast<double>(lost) / static_cast<double>(frames);
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMicrosecond);

// Times the query alone: the engine is never ticked, so the enemies stay where the arena put them.
void BM_TryGetNearestEnemy(benchmark::State& state) {
    Arena arena;
    EnemyFormulas formulas(arena.ecs);
    // Lies between grid spots, so one enemy is clearly nearest: number 540 at (0, 0, 1), about
    // 0.42 away and well inside the 1.6 passed below.
    engine::Vector3 point{0.3f, 0.0f, 0.7f};
    for (auto _ : state) {
        // Reset on each pass, so a result cannot carry over from the pass before.
        int entity = -1;
        benchmark::DoNotOptimize(formulas.TryGetNearestEnemy(point, 1.6f, entity));
        benchmark::DoNotOptimize(entity);
    }
}
BENCHMARK(BM_TryGetNearestEnemy)->Unit(benchmark::kMicrosecond);

}  // namespace
