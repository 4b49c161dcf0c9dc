// Scene "Main" on the shipped content: creation and frame order, a run's road from the start
// window to the fight and its end, disposal and a second load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Data/Runtime/ECS/Components/Effects/BlockDamageEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/BehaviorTreeLaunchEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/SubtractStaminaEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Points/BodyCenterPoint.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/BlockTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Data/Static/Constants/EnemyWavesConstants.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Enemies/IEnemyFactory.h"
#include "CodeBase/Logic.Interfaces/General/Observers/Hero/IHeroHealthObserver.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Objects/Levels/ILevelProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneDefeatObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneReadyObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneVictoryObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroKnifeItemObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroStrafeItemObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Enemies/IMainSceneEnemyWaves.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/RootNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeGraph.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/RegisterTimeIntervalNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/LimitSuccessCountNode.h"
#include "CodeBase/Logic/General/Commands/SpawnEnemyCommand.h"
#include "CodeBase/Logic/General/Commands/WaitDestroyAllEnemiesCommand.h"
#include "CodeBase/Logic/General/Systems/Timeouts/ITimeIntervalSystem.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "CodeBase/UI.Interfaces/General/Windows/Start/IStartWindow.h"
#include "CodeBase/UI/General/Windows/Start/StartWindowMediator.h"
#include "MainSceneHarness.h"
#include "engine/assets/TemplateReader.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace CodeBase {
namespace {

class MainSceneTest : public MainSceneHarness {
protected:
    // Loads "Main", waits for the level and the start window, presses play and waits for the hero.
    void StartFight() {
        LoadMain();
        ASSERT_TRUE(
            FramesUntil([&] { return Scene<IMainSceneReadyObserver>()->IsReady().Value(); }));
        ASSERT_TRUE(FramesUntil([&] { return PlayButton() != nullptr; }));
        PlayButton()->OnClick().Invoke();
        ASSERT_TRUE(FramesUntil([&] { return HeroCount() == 1; }));
        hero = (*Ecs().GetFilter<HeroTag>().End())[0];
    }
    engine::Button* PlayButton() {
        for (const auto& root : engine::SceneManager::Instance().ActiveScene().RootObjects()) {
            if (auto* mediator = root->GetComponentInChildren<StartWindowMediator>()) {
                return mediator->PlayButton().Get();
            }
        }
        return nullptr;
    }
    int Count(const std::string& entry) {
        const std::vector<std::string> log = windows->Log();
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    engine::Vector3 BodyCentre() {
        return Ecs().GetPool<BodyCenterPoint>()->Get(hero).Point()->Position();
    }

    int hero = -1;
};

TEST_F(MainSceneTest, EveryWindowRegistersBeforeTheStartWindowOpensAndTheWavesAreReady) {
    LoadMain();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(windows->Log(),
              (std::vector<std::string>{"register HUDWindow", "register StartWindow",
                                        "register VictoryWindow", "register DefeatWindow",
                                        "open StartWindow"}));
    auto waves = Scene<IMainSceneEnemyWaves>();
    EXPECT_TRUE(waves->IsReady().Value());
    EXPECT_EQ(waves->AmountWaves().Value(), 16);
    EXPECT_EQ(waves->RemainedWavesNumber().Value(), 16);
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 0);
    EXPECT_FALSE(Scene<IMainSceneVictoryObserver>()->IsVictory().Value())
        << "the victory observer's first counter is 16, not the 0 before the runner is ready";
    EXPECT_FALSE(Scene<IMainSceneFightObserver>()->IsFight().Value());

    // The main camera waits where the fight camera will keep it: 50 from the hero's body centre
    // above the hero point, looking down at it.
    const engine::Transform& camera = *engine::Camera::Main()->GetTransform();
    const engine::Vector3 toCentre = engine::Vector3(0, 0.9f, 0) - camera.Position();
    EXPECT_NEAR(toCentre.Magnitude(), 50.0f, 0.6f);
    EXPECT_LT((camera.Forward() - toCentre.Normalized()).Magnitude(), 0.02f);

    ASSERT_TRUE(FramesUntil([&] { return Scene<IMainSceneReadyObserver>()->IsReady().Value(); }));
    EXPECT_TRUE(Scene<ILevelProvider>()->Level().Value());
    EXPECT_GT(Ecs().GetFilter<BlockTag>().End()->GetEntitiesCount(), 0);
    Frames(100);
    EXPECT_EQ(Count("open StartWindow"), 1);
    EXPECT_EQ(windows->Log().size(), 5u) << "no other window is asked to open";
    EXPECT_EQ(HeroCount(), 0);
    EXPECT_FALSE(assets->Asked("EnemyWaveCyclesSettings"));
    for (const char* lazy : {"EnemyAttackRangeEffect", "EnemyMeleeAttackNotificationEffect",
                             "EnemyLeapAttackNotificationEffect"}) {
        EXPECT_FALSE(assets->Asked(lazy)) << lazy;
    }
}

TEST_F(MainSceneTest, PlaySpawnsTheHeroAtTheHeroPointAndStartsTheFight) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    const engine::Vector3 heroPoint =
        Scene<ILevelProvider>()->Level().Value()->HeroPoint()->Position();
    const engine::Vector3 position =
        Ecs().GetPool<TransformComponent>()->Get(hero).Transform()->Position();
    EXPECT_LT((position - heroPoint).Magnitude(), 1e-4f);
    Frame();
    EXPECT_TRUE(Scene<IMainSceneFightObserver>()->IsFight().Value());
    EXPECT_EQ(Scene<IMainSceneEnemyWaves>()->CurrentWaveNumber().Value(), 1);
    EXPECT_EQ(Count("open HUDWindow"), 1);
    ASSERT_TRUE(FramesUntil([&] { return Scene<IHUDWindow>()->IsOpened().Value(); }));

    // The camera follows the hero's body centre at 50.
    Frame();
    const engine::Vector3 camera = engine::Camera::Main()->GetTransform()->Position();
    EXPECT_NEAR((camera - BodyCentre()).Magnitude(), 50.0f, 1e-3f);

    // Wave 1 waits 8 s, then the enemy appears after the 2 s spawn effect.
    auto enemies = Ecs().GetFilter<EnemyTag>().End();
    Frames(450);
    EXPECT_EQ(enemies->GetEntitiesCount(), 0);
    ASSERT_TRUE(FramesUntil([&] { return enemies->GetEntitiesCount() == 1; }, 100));
    Frames(50);
    EXPECT_EQ(Count("open HUDWindow"), 1) << "more frames with a hero open nothing more";
}

TEST_F(MainSceneTest, ADefeatOpensTheDefeatWindowAndRunsTheCountersDownWithoutVictory) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    Frames(10);
    Ecs().GetPool<HealthParameters>()->Get(hero).CurrentHealth = 0;
    Frame();
    EXPECT_TRUE(Scene<IMainSceneDefeatObserver>()->IsDefeat().Value());
    EXPECT_EQ(Count("open DefeatWindow"), 1);
    auto waves = Scene<IMainSceneEnemyWaves>();
    Frame();  // the wait step notices the cancellation
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 16);
    EXPECT_EQ(waves->RemainedWavesNumber().Value(), 0);
    EXPECT_FALSE(Scene<IMainSceneVictoryObserver>()->IsVictory().Value());
    EXPECT_EQ(Count("open VictoryWindow"), 0);
}

TEST_F(MainSceneTest, ObserversPublishWhatThePreviousFramesSystemsLeft) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    Frames(5);
    auto knife = Scene<IHeroKnifeItemObserver>();
    auto health = Scene<IHeroHealthObserver>();
    ASSERT_EQ(knife->CurrentCharges().Value(), 3);
    ASSERT_EQ(health->CurrentHealth().Value(), 6);

    Ecs().GetPool<SubtractStaminaEvent>()->Add(hero).Value = 1;
    Ecs().GetPool<TakeDamageEvent>()->Add(hero).Damage = 1;
    Frame();
    EXPECT_EQ(Ecs().GetPool<HealthParameters>()->Get(hero).CurrentHealth, 5);
    EXPECT_EQ(knife->CurrentCharges().Value(), 3);
    EXPECT_EQ(health->CurrentHealth().Value(), 6);
    Frame();
    EXPECT_EQ(knife->CurrentCharges().Value(), 2);
    EXPECT_EQ(health->CurrentHealth().Value(), 5);

    // The defeat observer ticks before the damage calculation too (the hit above may have left
    // the hero shielded for a moment).
    if (Ecs().GetPool<BlockDamageEffect>()->Has(hero)) {
        Ecs().GetPool<BlockDamageEffect>()->Del(hero);
    }
    Ecs().GetPool<TakeDamageEvent>()->Add(hero).Damage = 5;
    Frame();
    EXPECT_EQ(Ecs().GetPool<HealthParameters>()->Get(hero).CurrentHealth, 0);
    EXPECT_FALSE(Scene<IMainSceneDefeatObserver>()->IsDefeat().Value());
    Frame();
    EXPECT_TRUE(Scene<IMainSceneDefeatObserver>()->IsDefeat().Value());
}

TEST_F(MainSceneTest, ACountdownRegisteredByATreeLosesThatFramesDeltaAtOnce) {
    LoadMain();
    Frame();
    auto node = std::make_shared<RegisterTimeIntervalNode>();
    engine::CatalogueReadContext context("test", nullptr);
    const auto set = [&](BaseBehaviorTreeNode& target, std::string_view field,
                         const nlohmann::json& value) {
        target.GetNodeType().FindField(field)->read(&target, value, context);
    };
    set(*node, "_intervalId", "probe");
    set(*node, "_seconds", 0.03);
    auto once = std::make_shared<LimitSuccessCountNode>();
    once->Child = node;
    set(*once, "_count", 1);
    auto tree = std::make_shared<BehaviorTreeAsset>();
    tree->Graph()->Root()->Child = once;

    engine::SceneObject* owner = engine::SceneObject::Create("Probe");
    const int entity = Ecs().AddEntity();
    Ecs().GetPool<SceneObjectComponent>()->Add(entity) = SceneObjectComponent(owner);
    Ecs().GetPool<BehaviorTreeLaunchEvent>()->Add(entity).BehaviorTreeAsset = tree.get();
    auto intervals = Scene<ITimeIntervalSystem>();
    Frame();  // the tree launches, ticks and registers 0.03 s, lowered by 0.02 s in this frame
    EXPECT_TRUE(intervals->HasInterval(owner, "probe"));
    Frame();
    EXPECT_FALSE(intervals->HasInterval(owner, "probe"));
}

TEST_F(MainSceneTest, DisposalRunsInTheReverseOfTheBindingOrder) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_TRUE(FramesUntil([&] { return Scene<IHUDWindow>()->IsOpened().Value(); }));
    std::vector<std::string> completed;
    std::vector<engine::DisposablePtr> subscriptions;
    const auto watch = [&](const auto& property, std::string name) {
        subscriptions.push_back(
            property.Subscribe({}, [&completed, name] { completed.push_back(name); }));
    };
    auto startWindow = Scene<IStartWindow>();
    int playHandlersAtDefeatEnd = -1;
    watch(Scene<IHUDWindow>()->IsOpened(), "heads-up window");
    watch(Scene<IHeroHealthObserver>()->CurrentHealth(), "hero health");
    watch(Scene<IHeroKnifeItemObserver>()->CurrentCharges(), "knife");
    watch(Scene<IHeroStrafeItemObserver>()->CurrentCharges(), "strafe");
    watch(Scene<IMainSceneReadyObserver>()->IsReady(), "ready");
    watch(Scene<IMainSceneFightObserver>()->IsFight(), "fight");
    subscriptions.push_back(Scene<IMainSceneDefeatObserver>()->IsDefeat().Subscribe({}, [&] {
        completed.push_back("defeat");
        playHandlersAtDefeatEnd = static_cast<int>(startWindow->OnPlayButtonClick().Count());
    }));

    engine::SceneManager::Instance().LoadScene("Empty");
    Frame();
    EXPECT_EQ(completed, (std::vector<std::string>{"defeat", "fight", "ready", "strafe", "knife",
                                                   "hero health", "heads-up window"}));
    EXPECT_EQ(playHandlersAtDefeatEnd, 0) << "the hero spawner is disposed before the observers";
}

TEST_F(MainSceneTest, ASecondLoadInjectsTheSameScriptWithTheNewScenesServices) {
    LoadMain();
    Frames(3);
    std::vector<CompositeCommand>& script = EnemyWavesConstants::MainEnemyWaves();
    auto* spawn = dynamic_cast<SpawnEnemyCommand*>((*script[0].Commands)[1].get());
    auto* clear = dynamic_cast<WaitDestroyAllEnemiesCommand*>((*script[0].Commands)[2].get());
    ASSERT_TRUE(spawn && clear);
    EXPECT_EQ(spawn->EnemyFactory(), Scene<IEnemyFactory>());
    const std::shared_ptr<engine::Filter> firstFilter = clear->EnemyFilter();

    project->Resolve<ISceneService>()->LoadAsync("Main", 0.5f).Forget();
    ASSERT_TRUE(FramesUntil([&] { return builds == 2; }, 60));
    EXPECT_EQ(&EnemyWavesConstants::MainEnemyWaves(), &script);
    EXPECT_EQ((*script[0].Commands)[1].get(), spawn) << "the same command objects";
    EXPECT_EQ(spawn->EnemyFactory(), Scene<IEnemyFactory>());
    EXPECT_NE(clear->EnemyFilter(), firstFilter);
    EXPECT_EQ(clear->EnemyFilter(), Ecs().GetFilter<EnemyTag>().End());
    EXPECT_EQ(Scene<IMainSceneEnemyWaves>()->CurrentWaveNumber().Value(), 0);
    EXPECT_EQ(Scene<IMainSceneEnemyWaves>()->RemainedWavesNumber().Value(), 16);
}

}  // namespace
}  // namespace CodeBase
