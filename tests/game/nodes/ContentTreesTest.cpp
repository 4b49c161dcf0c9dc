// Every behaviour tree of the game's content launches and runs on a small world for a few seconds
// of scripted play without an error: its nodes are registered, injected and ticked with the
// services of the main scene (factories and the level provider as test doubles). And an actor
// killed in the middle of any of its attacks does nothing more: no damage, no spawn, no warning,
// no camera shake.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Data/Runtime/ECS/Components/Events/BehaviorTreeLaunchEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Processes/BehaviorTreeProcess.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/BossTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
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
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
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

// The main scene's per-frame systems and services around the trees, on the node test world.
class ContentTreesWorld : public NodeTest {
protected:
    ContentTreesWorld() {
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
        container->BindInstance<IEnemyAttackNotificationEffectFactory>(meleeWarnings);
        container->BindInstance<IEnemyAttackRangeEffectFactory>(rangeWarnings);
        container->BindInstance<IEnemyLeapAttackNotificationEffectFactory>(leapWarnings);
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
    ~ContentTreesWorld() override {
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

    // Gives the actor the tree under `key` (the boss's tag for the king's tree).
    void Launch(const std::string& key, int actor) {
        asset = std::dynamic_pointer_cast<BehaviorTreeAsset>(
            engine::AssetCatalogue::Instance().LoadNow(key));
        ASSERT_TRUE(asset) << key;
        if (key == "Skeleton_v6_Tree") {
            Add<BossTag>(actor);
        }
        Add<BehaviorTreeLaunchEvent>(actor).BehaviorTreeAsset = asset.get();
    }

    std::shared_ptr<engine::Container> container = engine::Container::Create();
    std::shared_ptr<TestLevelProvider> levels = std::make_shared<TestLevelProvider>();
    std::shared_ptr<TestEnemyFactory> enemyFactory = std::make_shared<TestEnemyFactory>();
    std::shared_ptr<TestMeleeWarnings> meleeWarnings = std::make_shared<TestMeleeWarnings>();
    std::shared_ptr<TestRangeWarnings> rangeWarnings = std::make_shared<TestRangeWarnings>();
    std::shared_ptr<TestLeapWarnings> leapWarnings = std::make_shared<TestLeapWarnings>();
    std::shared_ptr<BehaviorTreeAsset> asset;

private:
    std::shared_ptr<engine::SceneObject> _level;
};

class ContentTreesTest : public ContentTreesWorld,
                         public ::testing::WithParamInterface<std::string> {
protected:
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

    int _owner = -1;
};

TEST_P(ContentTreesTest, RunsAFewSecondsOfPlayWithoutAnError) {
    const std::string& key = GetParam();
    const int hero = Hero();
    const int enemy = Enemy({1.2f, 0, 0});
    Enemy({3, 0, 3});
    _owner = key.starts_with("Hero") ? hero : enemy;
    Launch(key, _owner);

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

// The attacks of the actors' trees, each brought to its running part before the actor is killed.
enum class Attack {
    Melee,        // the wind-up of a strike, the hero within reach
    LeapWarning,  // the warning before a leap, while the hero steps in close
    Leap,         // the leap itself
    SafetyJump,   // the king's escape after a series of hits
    JumpToHero,   // the king's jump onto the hero, killed as it comes down
    Swing,        // the hero's knife swing, while another skeleton steps into reach
};

struct DeathCase {
    const char* name;
    const char* tree;
    Attack attack;
    // An attack kept on its cooldown, so that the tree picks this one ("" for none).
    const char* cooling = "";
};

void PrintTo(const DeathCase& death, std::ostream* out) {
    *out << death.name;
}

// The slam is not here: its wind-up blocks all damage, and its strike comes in the tick in which
// its wait has just seen the skeleton alive.
const DeathCase kDeaths[] = {
    {"Skeleton_v1_Melee", "Skeleton_v1_Tree", Attack::Melee},
    {"Skeleton_v2_Melee", "Skeleton_v2_Tree", Attack::Melee},
    {"Skeleton_v3_Melee", "Skeleton_v3_Tree", Attack::Melee},
    {"Skeleton_v3_LeapWarning", "Skeleton_v3_Tree", Attack::LeapWarning},
    {"Skeleton_v3_Leap", "Skeleton_v3_Tree", Attack::Leap},
    {"Skeleton_v4_Melee", "Skeleton_v4_Tree", Attack::Melee, "slam"},
    {"Skeleton_v5_Melee", "Skeleton_v5_Tree", Attack::Melee, "slam"},
    {"Skeleton_v5_LeapWarning", "Skeleton_v5_Tree", Attack::LeapWarning},
    {"Skeleton_v5_Leap", "Skeleton_v5_Tree", Attack::Leap},
    {"Skeleton_v6_Melee", "Skeleton_v6_Tree", Attack::Melee},
    {"Skeleton_v6_SafetyJump", "Skeleton_v6_Tree", Attack::SafetyJump},
    {"Skeleton_v6_JumpToHero", "Skeleton_v6_Tree", Attack::JumpToHero},
    {"Hero_Swing", "HeroBehaviorTree", Attack::Swing},
};

class ActorDeathTest : public ContentTreesWorld, public ::testing::WithParamInterface<DeathCase> {
protected:
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            Frame();
            if (done()) {
                return true;
            }
        }
        return false;
    }
    void Frames(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    void Hit(int actor, int damage) { Add<TakeDamageEvent>(actor).Damage = damage; }

    static engine::Vector3 HeroPlace(Attack attack) {
        switch (attack) {
            case Attack::LeapWarning:
            case Attack::Leap:
                return {3.0f, 0.0f, 0.0f};
            case Attack::SafetyJump:
                return {0.0f, 0.0f, 20.0f};
            case Attack::JumpToHero:
                return {0.0f, 0.0f, 5.0f};
            default:
                return {1.2f, 0.0f, 0.0f};
        }
    }

    // Plays until the attack runs; false when it never began.
    bool BeginAttack(Attack attack, int hero, int skeleton) {
        switch (attack) {
            case Attack::Melee:
                if (!RunUntil([&] { return !meleeWarnings->Calls.empty(); }, 2.0)) {
                    return false;
                }
                Frames(0.3);
                return true;
            case Attack::LeapWarning:
                if (!RunUntil([&] { return !leapWarnings->Calls.empty(); }, 2.0)) {
                    return false;
                }
                TransformOf(hero).SetPosition({1.2f, 0.0f, 0.0f});  // close enough to stab it
                Frames(0.2);
                return true;
            case Attack::Leap:
                return RunUntil([&] { return !leapWarnings->Calls.empty(); }, 2.0) &&
                       RunUntil(
                           [&] { return TransformOf(skeleton).Position().Magnitude() > 0.05f; },
                           2.0);
            case Attack::SafetyJump:
                // The tree starts and notes the king's health; every fifth drop sends it off.
                Frame();
                for (int hit = 0; hit < 5; ++hit) {
                    Hit(skeleton, 1);
                    Frames(0.05);
                }
                if (!RunUntil([&] { return TransformOf(skeleton).Position().y > 0.05f; }, 1.0)) {
                    return false;
                }
                Frames(0.2);
                return true;
            case Attack::JumpToHero:
                if (!RunUntil([&] { return TransformOf(skeleton).Position().y > 0.05f; }, 2.0)) {
                    return false;
                }
                Frames(1.1);  // of its 1.5 s in the air
                return true;
            case Attack::Swing:
                Frame();
                input->Attack.IsAttack.SetValue(true);  // one release, seen for one frame
                if (!RunUntil(
                        [&] {
                            input->Attack.IsAttack.SetValue(false);
                            return Has<TakeDamageEvent>(skeleton);
                        },
                        1.0)) {
                    return false;
                }
                // Another skeleton steps up, nearer than the one just struck.
                TransformOf(_other).SetPosition({0.8f, 0.0f, 0.0f});
                return true;
        }
        return false;
    }

    std::size_t Warnings() const {
        return meleeWarnings->Calls.size() + rangeWarnings->Calls.size() +
               leapWarnings->Calls.size();
    }

    static std::set<const engine::SceneObject*> Roots() {
        std::set<const engine::SceneObject*> roots;
        for (const auto& root : engine::SceneManager::Instance().ActiveScene().RootObjects()) {
            roots.insert(root.get());
        }
        return roots;
    }

    int _other = -1;
};

TEST_P(ActorDeathTest, AnActorKilledDuringAnAttackDealsSpawnsWarnsAndShakesNothingMore) {
    const DeathCase& death = GetParam();
    const int hero = Hero(HeroPlace(death.attack));
    const int skeleton = Enemy({}, 30);
    _other = Enemy({0.0f, 0.0f, 8.0f});
    const int victim = death.attack == Attack::Swing ? hero : skeleton;
    Launch(death.tree, victim);
    if (*death.cooling != '\0') {
        container->Resolve<ITimeIntervalSystem>()->Register(
            Get<SceneObjectComponent>(skeleton).SceneObject(), death.cooling, 60.0f);
    }
    ASSERT_TRUE(BeginAttack(death.attack, hero, skeleton)) << "the attack never began";

    const std::size_t warnings = Warnings();
    const std::size_t spawns = enemyFactory->Spawns.size();
    const std::set<const engine::SceneObject*> roots = Roots();
    engine::Transform* camera = engine::Camera::Main()->GetTransform();
    const engine::Vector3 cameraAt = camera->Position();
    Hit(victim, 100);
    Frame();
    ASSERT_EQ(Get<HealthParameters>(victim).CurrentHealth, 0);
    // Hits dealt before the death have landed by now; anything dealt from here on lands later.
    std::map<int, int> health;
    for (int actor : {hero, skeleton, _other}) {
        if (actor != victim) {
            health[actor] = Get<HealthParameters>(actor).CurrentHealth;
        }
    }

    std::vector<std::string> spawned;
    bool shaken = false;
    for (int frame = 0; frame < 72; ++frame) {  // until past the dead actor's removal
        shaken = shaken || camera->Position() != cameraAt;
        for (const auto& root : engine::SceneManager::Instance().ActiveScene().RootObjects()) {
            if (!roots.contains(root.get())) {
                spawned.push_back(root->Name());
            }
        }
        Frame();
    }
    for (const auto& [actor, before] : health) {
        EXPECT_EQ(Get<HealthParameters>(actor).CurrentHealth, before) << "actor " << actor;
        EXPECT_FALSE(Has<TakeDamageEvent>(actor)) << "actor " << actor;
    }
    EXPECT_EQ(Warnings(), warnings);
    EXPECT_EQ(enemyFactory->Spawns.size(), spawns);
    EXPECT_TRUE(spawned.empty()) << spawned.front();
    EXPECT_FALSE(shaken);
}

INSTANTIATE_TEST_SUITE_P(Content, ActorDeathTest, ::testing::ValuesIn(kDeaths),
                         [](const ::testing::TestParamInfo<DeathCase>& death) {
                             return std::string(death.param.name);
                         });

}  // namespace
}  // namespace CodeBase
