// Every behaviour tree of the game's content launches and runs on a small world for a few seconds
// of scripted play without an error: its nodes are registered, injected and ticked with the
// services of the main scene (factories and the level provider as test doubles).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Data/Runtime/ECS/Components/Events/BehaviorTreeLaunchEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Processes/BehaviorTreeProcess.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/BossTag.h"
#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Logic/General/Formulas/EnemyFormulas.h"
#include "CodeBase/Logic/General/Services/Assets/AddressableService.h"
#include "CodeBase/Logic/General/Systems/AttackSeriesSystem.h"
#include "CodeBase/Logic/General/Systems/BehaviorTreeSystem.h"
#include "CodeBase/Logic/General/Systems/DamageCalculationSystem.h"
#include "CodeBase/Logic/General/Systems/DestroySystem.h"
#include "CodeBase/Logic/General/Systems/Effects/BlockDamageEffectSystem.h"
#include "CodeBase/Logic/General/Systems/Effects/SlowMovementEffectSystem.h"
#include "CodeBase/Logic/General/Systems/Movements/MovementSpeedSystem.h"
#include "CodeBase/Logic/General/Systems/Movements/StrafeSystem.h"
#include "CodeBase/Logic/General/Systems/StaminaSystem.h"
#include "CodeBase/Logic/General/Systems/Timeouts/TimeIntervalSystem.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "NodeTestWorld.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateReader.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(BONEFALL_SOURCE_DIR) / "content";

std::vector<std::string> TreeKeys() {
    std::vector<fs::path> files = {kContent / "catalogue.json"};
    for (const auto& part : fs::directory_iterator(kContent / "catalogue")) {
        files.push_back(part.path());
    }
    std::vector<std::string> keys;
    for (const fs::path& file : files) {
        const nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(file));
        for (const auto& entry : catalogue["assets"]) {
            if (entry["type"] == "BehaviorTree") {
                keys.push_back(entry["key"]);
            }
        }
    }
    return keys;
}

class ContentTreesTest : public NodeTest, public ::testing::WithParamInterface<std::string> {
protected:
    ContentTreesTest() {
        engine::AssetCatalogue::Instance().LoadCatalogue(kContent);
        engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>()->SetIsMain(true);
        RegisterLevel();

        container->BindInstance<IEcsService>(ecs);
        container->BindInstance<IAddressableService>(std::make_shared<AddressableService>());
        container->BindInstance<IEnemyFormulas>(std::make_shared<EnemyFormulas>(ecs));
        container->BindInstance<IInputFormulas>(inputFormulas);
        container->BindInstance<IHeroInputSystem>(input);
        container->BindInstance<ILevelProvider>(levels);
        container->BindInstance<IEnemyFactory>(enemyFactory);
        container->BindInstance<IEnemyAttackNotificationEffectFactory>(
            std::make_shared<TestMeleeWarnings>());
        container->BindInstance<IEnemyAttackRangeEffectFactory>(
            std::make_shared<TestRangeWarnings>());
        container->BindInstance<IEnemyLeapAttackNotificationEffectFactory>(
            std::make_shared<TestLeapWarnings>());
        // The main scene's per-frame order.
        container->Bind<MovementSpeedSystem>().To<engine::IDisposable>().AsSingle();
        container->Bind<SlowMovementEffectSystem>().To<engine::IDisposable>().AsSingle();
        container->Bind<BlockDamageEffectSystem>().To<engine::IDisposable>().AsSingle();
        container->Bind<DamageCalculationSystem>().To<engine::IDisposable>().AsSingle();
        container->Bind<DestroySystem>().To<engine::IDisposable>().AsSingle();
        container->Bind<BehaviorTreeSystem>().To<engine::IDisposable>().AsSingle();
        container->Bind<StaminaSystem>().To<engine::IDisposable>().AsSingle();
        container->Bind<StrafeSystem>().To<engine::IDisposable>().AsSingle();
        container->Bind<AttackSeriesSystem>().To<engine::IDisposable>().AsSingle();
        container->Bind<TimeIntervalSystem>()
            .To<ITimeIntervalSystem, engine::IDisposable>()
            .AsSingle();
        container->Start();
    }
    ~ContentTreesTest() override {
        container->Dispose();
        // The running trees live in the world and hold the entity service: destroying the world
        // ends them, as a scene load does.
        ecs->ReplaceWorld();
    }

    void RegisterLevel() {
        const nlohmann::json level = {
            {"name", "Level"},
            {"components",
             {{{"type", "LevelMediator"},
               {"_skeletonBossJumpPoints",
                {{{"object", "North"}, {"component", "Transform"}},
                 {{"object", "South"}, {"component", "Transform"}}}}}}},
            {"children",
             {{{"name", "North"}, {"transform", {{"localPosition", {0, 0, 6}}}}},
              {{"name", "South"}, {"transform", {{"localPosition", {0, 0, -6}}}}}}}};
        _level = engine::ReadTemplate(level, "Level", nullptr).root;
        levels->Register(engine::Object::Instantiate(*_level)->GetComponent<LevelMediator>());
    }

    // The joysticks as the fixed steps would leave them in a frame of scripted play.
    void Play(int frame, int hero) {
        const bool moving = (frame >= 5 && frame < 60) || (frame >= 160 && frame < 200);
        input->Move.IsMove.SetValue(moving);
        if (moving) {
            input->Move.MoveInput = engine::Vector3(frame < 100 ? 1.0f : -1.0f, 0.5f, 0.0f);
        }
        const bool aiming = frame >= 20 && frame < 43;
        const bool attack = frame == 41 || frame == 42 || frame == 70 || frame == 71 ||
                            frame == 130 || frame == 131;
        input->Attack.CurrentAimDirection.SetValue(aiming ? engine::Vector2(0, 1)
                                                          : engine::Vector2());
        input->Attack.IsAiming.SetValue(aiming);
        input->Attack.IsAttack.SetValue(attack);
        const bool strafe = frame == 100 || frame == 101;
        input->Strafe.AimDirection.SetValue(strafe ? engine::Vector2(-1, 0) : engine::Vector2());
        input->Strafe.IsAiming.SetValue(strafe);
        input->Strafe.IsStrafe.SetValue(strafe);
        if (frame == 150) {
            Add<TakeDamageEvent>(_owner).Damage = 1;
            TransformOf(hero).SetPosition({1.2f, 0.0f, -3.0f});
        }
    }

    std::shared_ptr<engine::Container> container = engine::Container::Create();
    std::shared_ptr<TestLevelProvider> levels = std::make_shared<TestLevelProvider>();
    std::shared_ptr<TestEnemyFactory> enemyFactory = std::make_shared<TestEnemyFactory>();
    int _owner = -1;

private:
    std::shared_ptr<engine::SceneObject> _level;
};

TEST_P(ContentTreesTest, RunsAFewSecondsOfPlayWithoutAnError) {
    const std::string& key = GetParam();
    const auto asset = std::dynamic_pointer_cast<BehaviorTreeAsset>(
        engine::AssetCatalogue::Instance().LoadNow(key));
    ASSERT_TRUE(asset) << key;

    const int hero = Hero();
    const int enemy = Enemy({1.2f, 0, 0});
    Enemy({3, 0, 3});
    _owner = key.starts_with("Hero") ? hero : enemy;
    if (key == "Skeleton_v6_Tree") {
        Add<BossTag>(enemy);
    }
    Add<BehaviorTreeLaunchEvent>(_owner).BehaviorTreeAsset = asset.get();

    for (int frame = 0; frame < 300; ++frame) {
        Play(frame, hero);
        Frame();
    }

    EXPECT_TRUE(Has<BehaviorTreeProcess>(_owner)) << "the tree still runs";
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0)
        << [&] {
               std::string messages;
               for (const auto& entry : log.Entries()) {
                   messages += entry.message + "\n";
               }
               return messages;
           }();
}

INSTANTIATE_TEST_SUITE_P(Content, ContentTreesTest, ::testing::ValuesIn(TreeKeys()),
                         [](const ::testing::TestParamInfo<std::string>& tree) {
                             return tree.param;
                         });

}  // namespace
}  // namespace CodeBase
