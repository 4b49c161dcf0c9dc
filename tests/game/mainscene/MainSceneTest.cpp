// Scene "Main" on the shipped content: creation and frame order, a run's road from the start
// window to the fight and its end, disposal and a second load.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Data/Runtime/ECS/Components/Effects/BlockDamageEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Effects/SlowMovementEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/AttackSeriesEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/BehaviorTreeLaunchEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/DamageVisualizationEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/DeathEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/StrafeEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/SubtractStaminaEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/AttackSeriesParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/MovementSpeedParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Points/BodyCenterPoint.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/BlockTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/BossTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/MeshRendererComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Data/Static/Constants/EnemyWavesConstants.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Enemies/IEnemyFactory.h"
#include "CodeBase/Logic.Interfaces/General/Observers/Enemies/IBossHealthObserver.h"
#include "CodeBase/Logic.Interfaces/General/Observers/Hero/IHeroHealthObserver.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Objects/Levels/ILevelProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Input/IInputService.h"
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
#include "CodeBase/Logic/General/Services/Input/Modules/ClickInputModule.h"
#include "CodeBase/Logic/General/Services/Input/Modules/SwipeInputModule.h"
#include "CodeBase/Logic/General/Services/Input/Modules/TouchInputModule.h"
#include "CodeBase/Logic/General/Systems/Timeouts/ITimeIntervalSystem.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "CodeBase/UI.Interfaces/General/Windows/Start/IStartWindow.h"
#include "CodeBase/UI/General/Windows/Start/StartWindowMediator.h"
#include "MainSceneHarness.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Log.h"
#include "engine/ecs/IWorldEventListener.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace CodeBase {
namespace {

// Adds the road to a running fight, which most of these tests need as their starting point, and
// helpers to look at windows, the hero and behaviour trees.
class MainSceneTest : public MainSceneHarness {
protected:
    // Loads "Main", waits for the level and the start window, presses play and waits for the hero.
    void StartFight() {
        // The assertions below return only from this method, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on with hero still at -1.
        LoadMain();
        ASSERT_TRUE(
            FramesUntil([&] { return Scene<IMainSceneReadyObserver>()->IsReady().Value(); }));
        // The start window is loaded over several frames and is not tied to the level's readiness,
        // so it gets a wait of its own.
        ASSERT_TRUE(FramesUntil([&] { return PlayButton() != nullptr; }));
        // Raises the button's event directly, with no pointer or hit test involved.
        PlayButton()->OnClick().Invoke();
        ASSERT_TRUE(FramesUntil([&] { return HeroCount() == 1; }));
        // The wait has just established that exactly one hero exists, so index 0 is that hero. The
        // frame in which it appeared is the last one stepped.
        hero = (*Ecs().GetFilter<HeroTag>().End())[0];
    }
    // Returns null until a window with the mediator exists in the active scene, which lets it
    // serve as a waiting condition. The button belongs to the scene, so the pointer is looked up
    // again for each use instead of being kept.
    engine::Button* PlayButton() {
        for (const auto& root : engine::SceneManager::Instance().ActiveScene().RootObjects()) {
            if (auto* mediator = root->GetComponentInChildren<StartWindowMediator>()) {
                return mediator->PlayButton().Get();
            }
        }
        return nullptr;
    }
    // Compares whole entries, so the text needs its prefix, as in "open HUDWindow".
    int Count(const std::string& entry) {
        const std::vector<std::string> log = windows->Log();
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    engine::Vector3 BodyCentre() {
        // Valid only after StartFight, since it reads a component of the spawned hero.
        return Ecs().GetPool<BodyCenterPoint>()->Get(hero).Point()->Position();
    }

    // A tree that registers one countdown for its actor's object, once.
    static std::shared_ptr<BehaviorTreeAsset> CountdownTree(const std::string& id, float seconds) {
        // The node's settings are written by field name through its type description, the way
        // content is read. FindField is used without a check, so a renamed field has to be renamed
        // here too.
        auto node = std::make_shared<RegisterTimeIntervalNode>();
        engine::CatalogueReadContext context("test", nullptr);
        const auto set = [&](BaseBehaviorTreeNode& target, std::string_view field,
                             const nlohmann::json& value) {
            target.GetNodeType().FindField(field)->read(&target, value, context);
        };
        set(*node, "_intervalId", id);
        set(*node, "_seconds", seconds);
        // Without the limit a later tick of the tree could register the countdown again, and a
        // test waiting for it to end would see it return.
        auto once = std::make_shared<LimitSuccessCountNode>();
        once->Child = node;
        set(*once, "_count", 1);
        // Launch events take a plain pointer to the asset, so the caller must keep the returned
        // pointer for as long as the tree may run.
        auto tree = std::make_shared<BehaviorTreeAsset>();
        tree->Graph()->Root()->Child = once;
        return tree;
    }

    // Holds no valid entity until StartFight has finished.
    int hero = -1;
};

TEST_F(MainSceneTest, EveryWindowRegistersBeforeTheStartWindowOpensAndTheWavesAreReady) {
    LoadMain();
    EXPECT_EQ(builds, 1);
    // The log is compared as a whole right after the first frame, so the order counts too: opening
    // a window that has not registered would show up here.
    EXPECT_EQ(windows->Log(),
              (std::vector<std::string>{"register HUDWindow", "register StartWindow",
                                        "register VictoryWindow", "register DefeatWindow",
                                        "open StartWindow"}));
    auto waves = Scene<IMainSceneEnemyWaves>();
    EXPECT_TRUE(waves->IsReady().Value());
    EXPECT_EQ(waves->AmountWaves().Value(), 16);
    EXPECT_EQ(waves->RemainedWavesNumber().Value(), 16);
    // The current number is 0 because no wave has begun; the fight raises it to 1.
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 0);
    EXPECT_FALSE(Scene<IMainSceneVictoryObserver>()->IsVictory().Value())
        << "the victory observer's first counter is 16, not the 0 before the runner is ready";
    EXPECT_FALSE(Scene<IMainSceneFightObserver>()->IsFight().Value());

    // The main camera waits where the fight camera will keep it: 50 from the hero's body centre
    // above the hero point, looking down at it.
    const engine::Transform& camera = *engine::Camera::Main()->GetTransform();
    // No hero exists yet, so its body centre is taken as the fixed point (0, 0.9, 0). That is an
    // estimate, which is why the distance gets a tolerance of 0.6 here and 0.001 once a hero can
    // be measured.
    const engine::Vector3 toCentre = engine::Vector3(0, 0.9f, 0) - camera.Position();
    EXPECT_NEAR(toCentre.Magnitude(), 50.0f, 0.6f);
    // Both vectors have length 1, so a difference of 0.02 is an angle of about one degree.
    EXPECT_LT((camera.Forward() - toCentre.Normalized()).Magnitude(), 0.02f);

    // The first frame built the scene, but the level arrives later; it and its blocks may be read
    // only from here on.
    ASSERT_TRUE(FramesUntil([&] { return Scene<IMainSceneReadyObserver>()->IsReady().Value(); }));
    EXPECT_TRUE(Scene<ILevelProvider>()->Level().Value());
    EXPECT_GT(Ecs().GetFilter<BlockTag>().End()->GetEntitiesCount(), 0);
    // Two seconds without a press on play: nothing may start by itself.
    Frames(100);
    EXPECT_EQ(Count("open StartWindow"), 1);
    // The five are four registrations and one opening.
    EXPECT_EQ(windows->Log().size(), 5u) << "no other window is asked to open";
    EXPECT_EQ(HeroCount(), 0);
    // Asked() knows only loads by key. These checks hold as long as nothing before the fight asks
    // for the assets by name; preloading one of them would fail here.
    EXPECT_FALSE(assets->Asked("EnemyWaveCyclesSettings"));
    for (const char* lazy : {"EnemyAttackRangeEffect", "EnemyMeleeAttackNotificationEffect",
                             "EnemyLeapAttackNotificationEffect"}) {
        EXPECT_FALSE(assets->Asked(lazy)) << lazy;
    }
}

TEST_F(MainSceneTest, PlaySpawnsTheHeroAtTheHeroPointAndStartsTheFight) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    // Compared before another frame runs, while the hero has had no chance to be moved from where
    // it was spawned.
    const engine::Vector3 heroPoint =
        Scene<ILevelProvider>()->Level().Value()->HeroPoint()->Position();
    const engine::Vector3 position =
        Ecs().GetPool<TransformComponent>()->Get(hero).Transform()->Position();
    EXPECT_LT((position - heroPoint).Magnitude(), 1e-4f);
    // The fight observer ticks before the systems and publishes what it finds, so the new hero is
    // noticed in the frame after it appeared.
    Frame();
    EXPECT_TRUE(Scene<IMainSceneFightObserver>()->IsFight().Value());
    EXPECT_EQ(Scene<IMainSceneEnemyWaves>()->CurrentWaveNumber().Value(), 1);
    EXPECT_EQ(Count("open HUDWindow"), 1);
    // The log above shows only the request; the window is loaded over further frames before it
    // counts as open.
    ASSERT_TRUE(FramesUntil([&] { return Scene<IHUDWindow>()->IsOpened().Value(); }));

    // The camera follows the hero's body centre at 50.
    Frame();
    const engine::Vector3 camera = engine::Camera::Main()->GetTransform()->Position();
    EXPECT_NEAR((camera - BodyCentre()).Magnitude(), 50.0f, 1e-3f);

    // Wave 1 waits 8 s, then the enemy appears after the 2 s spawn effect.
    auto enemies = Ecs().GetFilter<EnemyTag>().End();
    // 450 frames are 9 s, which is inside the 8 + 2 = 10 s before the enemy appears. The frames
    // already spent since the fight began count as well, so fewer than 50 of them may have passed.
    // The following wait of up to 100 frames reaches past 10 s.
    Frames(450);
    EXPECT_EQ(enemies->GetEntitiesCount(), 0);
    ASSERT_TRUE(FramesUntil([&] { return enemies->GetEntitiesCount() == 1; }, 100));
    Frames(50);
    EXPECT_EQ(Count("open HUDWindow"), 1) << "more frames with a hero open nothing more";
}

TEST_F(MainSceneTest, ADefeatOpensTheDefeatWindowAndRunsTheCountersDownWithoutVictory) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    Frames(10);
    // Writing the health between frames lets the defeat observer see zero at its very next tick.
    // Damage dealt through an event would be noticed one frame later.
    Ecs().GetPool<HealthParameters>()->Get(hero).CurrentHealth = 0;
    Frame();
    EXPECT_TRUE(Scene<IMainSceneDefeatObserver>()->IsDefeat().Value());
    // The presenter reacts to the published defeat within the same frame, so no further waiting is
    // needed.
    EXPECT_EQ(Count("open DefeatWindow"), 1);
    auto waves = Scene<IMainSceneEnemyWaves>();
    Frame();  // the wait step notices the cancellation
    // Cancelled waves are counted off at once: the current number runs up to 16 and the remaining
    // number down to 0. Zero remaining waves would otherwise mean victory, so the two checks that
    // follow make sure that defeat takes precedence.
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 16);
    EXPECT_EQ(waves->RemainedWavesNumber().Value(), 0);
    EXPECT_FALSE(Scene<IMainSceneVictoryObserver>()->IsVictory().Value());
    EXPECT_EQ(Count("open VictoryWindow"), 0);
}

TEST_F(MainSceneTest, ObserversPublishWhatThePreviousFramesSystemsLeft) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    // A few frames let the observers publish the hero's starting charges and health.
    Frames(5);
    auto knife = Scene<IHeroKnifeItemObserver>();
    auto health = Scene<IHeroHealthObserver>();
    // The traced numbers below start from 3 charges and 6 health, so the test stops if the hero
    // begins with others.
    ASSERT_EQ(knife->CurrentCharges().Value(), 3);
    ASSERT_EQ(health->CurrentHealth().Value(), 6);

    // In the first frame the observers tick before the systems and still publish 3 and 6, then the
    // systems take 1 from each. The second frame publishes 3 - 1 = 2 and 6 - 1 = 5.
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
    // 5 - 5 = 0 is reached after the defeat observer has ticked, so IsDefeat stays false in this
    // frame and turns true in the next one.
    Ecs().GetPool<TakeDamageEvent>()->Add(hero).Damage = 5;
    Frame();
    EXPECT_EQ(Ecs().GetPool<HealthParameters>()->Get(hero).CurrentHealth, 0);
    EXPECT_FALSE(Scene<IMainSceneDefeatObserver>()->IsDefeat().Value());
    Frame();
    EXPECT_TRUE(Scene<IMainSceneDefeatObserver>()->IsDefeat().Value());
}

// Notes, in order, what ticked during the frames it is armed for. Each probe is something one
// subscriber changes when it ticks: a record of a probe entity added or removed (seen through the
// world's listener), an observer's published value, an input module's event. The ticks that change
// no record (movement speed, the countdowns) are looked for whenever anything is noted, and at the
// end of the frame.
class TickLog final : public engine::IWorldEventListener {
public:
    // The world is given this object's address, so the destructor has to take it back and copying
    // is ruled out. The world must outlive the log.
    explicit TickLog(engine::World& world) : _world(world) { _world.AddEventListener(this); }
    ~TickLog() override { _world.RemoveEventListener(this); }
    TickLog(const TickLog&) = delete;
    TickLog& operator=(const TickLog&) = delete;

    void WatchEntity(int entity, std::string name) {
        _entities.emplace_back(entity, std::move(name));
    }
    // The condition is evaluated many times during the frame, so it should only look at state.
    // Once it turns true it should stay true, or the tick could be missed between two notes.
    void WatchSilent(std::function<bool()> ticked, std::string name) {
        _silent.emplace_back(std::move(ticked), std::move(name));
    }
    template <class T>
    void WatchValue(const engine::IReadOnlyReactiveProperty<T>& property, std::string name) {
        // Subscribing reports the current value immediately; that call is dropped as long as the
        // log is not armed yet. The name is copied into the handler, and the subscriptions end
        // together with this object.
        _subscriptions.push_back(property.Subscribe([this, name](const T&) { Note(name); }));
    }

    // Arm only after all probes are in place, because adding their components changes records and
    // would be noted too.
    void Arm() { _armed = true; }
    void EndFrame() {
        // A silent subscriber that ticks after the last noted event is found only by this sample.
        // It must come before disarming marks the end of the frame.
        SampleSilent();
        _armed = false;
    }
    void Note(const std::string& name) {
        if (!_armed) {
            return;
        }
        // Whatever ticked silently since the last note ran before the current subscriber, so it is
        // added first. Movement speed, for example, gets its place when the slow effect changes
        // its own record.
        SampleSilent();
        Append(name);
    }
    const std::vector<std::string>& Order() const noexcept { return _order; }

    // Called for component changes of any entity in the world; the loop picks out the probes and
    // ignores the rest.
    void OnEntityChanged(int entity, std::int16_t, bool) override {
        for (const auto& [watched, name] : _entities) {
            if (watched == entity) {
                Note(name);
            }
        }
    }
    void OnEntityCreated(int) override {}
    void OnEntityDestroyed(int) override {}
    void OnFilterCreated(const std::shared_ptr<engine::Filter>&) override {}
    void OnWorldResized(int) override {}
    void OnWorldDestroyed(engine::World&) override {}

private:
    void SampleSilent() {
        // Silent ticks found in the same sample are listed in the order they were registered,
        // which says nothing about their real order. Two of them can be told apart only if
        // something is noted in between.
        for (const auto& [ticked, name] : _silent) {
            if (ticked()) {
                Append(name);
            }
        }
    }
    void Append(const std::string& name) {
        // Each name is kept at its first place only, so a probe whose record changes several times
        // in a frame still counts once.
        if (std::find(_order.begin(), _order.end(), name) == _order.end()) {
            _order.push_back(name);
        }
    }

    engine::World& _world;
    // A plain list of pairs: each change is compared with every watched entity, which is cheap for
    // the dozen or so probes used here.
    std::vector<std::pair<int, std::string>> _entities;
    std::vector<std::pair<std::function<bool()>, std::string>> _silent;
    std::vector<engine::DisposablePtr> _subscriptions;
    std::vector<std::string> _order;
    bool _armed = false;
};

// One frame in which every per-frame subscriber of the project and of the main scene has
// something to do: a pointer held and dragged, a new finger, a hero that is already beaten, a
// boss, and one probe entity per entity system.
TEST_F(MainSceneTest, TheInputModulesTickFirstThenTheObserversThenTheSystemsInBindingOrder) {
    // Created first so that it also catches messages from loading and building the scene.
    engine::LogCapture messages;
    LoadMain();
    ASSERT_TRUE(FramesUntil([&] { return Scene<IMainSceneReadyObserver>()->IsReady().Value(); }));
    Frames(5);  // the flash material of the damage visualisation is loaded by now
    engine::ScriptedInput input(engine);
    // Pressed one frame early, so that in the measured frame the pointer is already held and the
    // move further down is a drag.
    input.PressPointer({300, 300});
    Frame();

    IEcsService& ecs = Ecs();
    // The log watches the project's world, which outlives it. It is also captured by the input
    // handlers below, so these have to be removed before it goes.
    TickLog log(ecs.CurrentWorld());
    auto inputService = project->Resolve<IInputService>();
    const engine::EventToken click = inputService->ClickInputModule().OnClick().Add(
        [&](engine::Vector2) { log.Note("click module"); });
    const engine::EventToken touch = inputService->TouchInputModule().OnTouchDown().Add(
        [&](engine::Vector2, int) { log.Note("touch module"); });
    const engine::EventToken swipe = inputService->SwipeInputModule().OnSwipe().Add(
        [&](engine::Vector3, engine::Vector3) { log.Note("swipe module"); });
    // From here to Arm() no frame is stepped: the input and the probes all wait for the one
    // measured frame.
    input.MovePointer({600, 300});
    input.BeginTouch(1, {1500, 800});

    // One hero serves six observers. Its presence starts the fight, its zero health is a defeat,
    // and its items and maximum health give the knife, strafe and health observers something new
    // to publish.
    const int beaten = ecs.AddEntity();
    ecs.GetPool<HeroTag>()->Add(beaten);
    ecs.GetPool<KnifeItemParameters>()->Add(beaten) = {3, 2, 1.5f, 0.0f};
    ecs.GetPool<StrafeItemParameters>()->Add(beaten) = {1, 0, 3.0f, 0.2f, 1.5f, 0.0f};
    ecs.GetPool<HealthParameters>()->Add(beaten) = HealthParameters(6);
    ecs.GetPool<HealthParameters>()->Get(beaten).CurrentHealth = 0;
    const int boss = ecs.AddEntity();
    ecs.GetPool<BossTag>()->Add(boss);
    ecs.GetPool<HealthParameters>()->Add(boss) = HealthParameters(30);
    // Watching a maximum works because it changes from what was published without a hero or boss
    // to the values just added. An unchanged value would not be published and its observer would
    // be absent from the order.
    log.WatchValue(Scene<IHeroKnifeItemObserver>()->MaxCharges(), "knife observer");
    log.WatchValue(Scene<IHeroStrafeItemObserver>()->MaxCharges(), "strafe observer");
    log.WatchValue(Scene<IBossHealthObserver>()->MaxHealth(), "boss health observer");
    log.WatchValue(Scene<IHeroHealthObserver>()->MaxHealth(), "hero health observer");
    log.WatchValue(Scene<IMainSceneFightObserver>()->IsFight(), "fight observer");
    log.WatchValue(Scene<IMainSceneDefeatObserver>()->IsDefeat(), "defeat observer");

    // Creates and watches an entity in one step and returns its id, so the component that is added
    // can be chosen at the call. The hero, the boss and the speed entity are not made this way,
    // since they are seen by other means.
    const auto probe = [&](std::string name) {
        const int entity = ecs.AddEntity();
        log.WatchEntity(entity, std::move(name));
        return entity;
    };
    engine::SceneObject* object = engine::SceneObject::Create("Probe");
    const int speed = ecs.AddEntity();
    ecs.GetPool<MovementSpeedParameters>()->Add(speed).DefaultSpeed = 2.0f;
    // A negative current speed cannot be the result of a default speed of 2, so a positive value
    // means that the system has recalculated it.
    ecs.GetPool<MovementSpeedParameters>()->Get(speed).CurrentSpeed = -1.0f;
    log.WatchSilent(
        [&] { return ecs.GetPool<MovementSpeedParameters>()->Get(speed).CurrentSpeed > 0.0f; },
        "movement speed");
    ecs.GetPool<SlowMovementEffect>()->Add(probe("slow effect")) = SlowMovementEffect(2.0f, 0.001f);
    // The duration is far below the 0.02 s frame, so the effect runs out at its first tick and its
    // removal is what the log sees.
    ecs.GetPool<BlockDamageEffect>()->Add(probe("block effect")).Duration = 0.001f;
    const int damaged = probe("damage calculation");
    ecs.GetPool<HealthParameters>()->Add(damaged) = HealthParameters(1);
    // A hit of 0 makes the system consume the event but leaves the health at 1. A probe that died
    // would go on to occupy the destroy system as well.
    ecs.GetPool<TakeDamageEvent>()->Add(damaged).Damage = 0;
    const int flashed = probe("damage visualisation");
    // The renderer component is empty; the handled event is enough to show the tick.
    ecs.GetPool<MeshRendererComponent>()->Add(flashed);
    ecs.GetPool<DamageVisualizationEvent>()->Add(flashed);
    const int dead = probe("destroy");
    // The destroy probe gets a scene object of its own, as the shared one is still needed by the
    // block and the countdown.
    ecs.GetPool<SceneObjectComponent>()->Add(dead) =
        SceneObjectComponent(engine::SceneObject::Create("Dead"));
    ecs.GetPool<DeathEvent>()->Add(dead);
    // Ten seconds keep this countdown from ending during the test. The variable holds the tree,
    // because the event stores only a plain pointer.
    const std::shared_ptr<BehaviorTreeAsset> tree = CountdownTree("tree probe", 10.0f);
    ecs.GetPool<BehaviorTreeLaunchEvent>()->Add(probe("behaviour trees")).BehaviorTreeAsset =
        tree.get();
    ecs.GetPool<SubtractStaminaEvent>()->Add(probe("stamina")).Value = 1;
    const int strafing = probe("strafe");
    // The components are left as created, with no transform or agent behind them, since only the
    // passing of the strafe event through its system matters.
    ecs.GetPool<TransformComponent>()->Add(strafing);
    ecs.GetPool<NavigationAgentComponent>()->Add(strafing);
    ecs.GetPool<StrafeEvent>()->Add(strafing);
    const int attacking = probe("attack series");
    ecs.GetPool<AttackSeriesParameters>()->Add(attacking);
    ecs.GetPool<AttackSeriesEvent>()->Add(attacking);
    const int block = probe("block bobbing");
    ecs.GetPool<TransformComponent>()->Add(block) = TransformComponent(object->GetTransform());
    ecs.GetPool<BlockTag>()->Add(block);
    auto intervals = Scene<ITimeIntervalSystem>();
    // Shorter than the frame, so it is over at the first tick of the countdowns. They tick last,
    // after everything that is noted, so EndFrame is what puts them on the list.
    intervals->Register(object, "probe", 0.001f);
    log.WatchSilent([&] { return !intervals->HasInterval(object, "probe"); }, "time intervals");

    log.Arm();
    Frame();
    log.EndFrame();
    // Three groups follow each other: input modules, then observers, then systems. Observers
    // therefore publish what the systems left a frame ago, while input is fresh for both. A new
    // per-frame subscriber with no probe here goes unnoticed.
    EXPECT_EQ(log.Order(), (std::vector<std::string>{"click module",
                                                     "touch module",
                                                     "swipe module",
                                                     "knife observer",
                                                     "strafe observer",
                                                     "boss health observer",
                                                     "hero health observer",
                                                     "fight observer",
                                                     "defeat observer",
                                                     "movement speed",
                                                     "slow effect",
                                                     "block effect",
                                                     "damage calculation",
                                                     "damage visualisation",
                                                     "destroy",
                                                     "behaviour trees",
                                                     "stamina",
                                                     "strafe",
                                                     "attack series",
                                                     "block bobbing",
                                                     "time intervals"}));
    // The windows asked for in that frame open before the scene goes.
    EXPECT_TRUE(FramesUntil([&] {
        // The beaten hero caused two windows in one frame: the fight asks for the heads-up window
        // and the defeat for its own. Waiting for them keeps their loading from being cut off by
        // the end of the test.
        return Count("open DefeatWindow") == 1 && Scene<IHUDWindow>()->IsOpened().Value();
    }));
    Frames(5);
    EXPECT_EQ(messages.Count(engine::LogLevel::Exception), 0);
    EXPECT_EQ(messages.Count(engine::LogLevel::Error), 0);
    // The input service belongs to the project and ticks once more in the harness destructor,
    // after log is gone. The handlers refer to log, so they are removed here.
    inputService->ClickInputModule().OnClick().Remove(click);
    inputService->TouchInputModule().OnTouchDown().Remove(touch);
    inputService->SwipeInputModule().OnSwipe().Remove(swipe);
}

TEST_F(MainSceneTest, ACountdownRegisteredByATreeLosesThatFramesDeltaAtOnce) {
    LoadMain();
    Frame();
    // Long enough to survive one frame of 0.02 s but not two.
    const std::shared_ptr<BehaviorTreeAsset> tree = CountdownTree("probe", 0.03f);

    engine::SceneObject* owner = engine::SceneObject::Create("Probe");
    const int entity = Ecs().AddEntity();
    // The countdown is registered for the object named by this component, so the checks below must
    // ask with the same owner.
    Ecs().GetPool<SceneObjectComponent>()->Add(entity) = SceneObjectComponent(owner);
    Ecs().GetPool<BehaviorTreeLaunchEvent>()->Add(entity).BehaviorTreeAsset = tree.get();
    auto intervals = Scene<ITimeIntervalSystem>();
    Frame();  // the tree launches, ticks and registers 0.03 s, lowered by 0.02 s in this frame
    EXPECT_TRUE(intervals->HasInterval(owner, "probe"));
    // 0.03 - 0.02 leaves 0.01 after the first frame, and this one takes it below zero. If the
    // countdowns ticked before the trees, the first frame would not count and 0.01 s would still
    // remain here.
    Frame();
    EXPECT_FALSE(intervals->HasInterval(owner, "probe"));
}

TEST_F(MainSceneTest, DisposalRunsInTheReverseOfTheBindingOrder) {
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_TRUE(FramesUntil([&] { return Scene<IHUDWindow>()->IsOpened().Value(); }));
    // Declared before the subscriptions, so it is still there for as long as their callbacks can
    // run.
    std::vector<std::string> completed;
    std::vector<engine::DisposablePtr> subscriptions;
    // Subscribes with no value handler and only listens for completion, which a property reports
    // when its owner disposes it. The order of completions thus shows the order of disposal.
    const auto watch = [&](const auto& property, std::string name) {
        subscriptions.push_back(
            property.Subscribe({}, [&completed, name] { completed.push_back(name); }));
    };
    // Resolved and held now, because the defeat callback uses it while the scene is being torn
    // down.
    auto startWindow = Scene<IStartWindow>();
    // Starts at -1 so that a callback that never ran cannot be mistaken for a count of 0 handlers.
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

    // Most objects leave no trace when disposed; their order is the container's. Among these
    // (the other disposables, factories and the like, may come anywhere):
    const std::vector<std::string_view> expected = {"MainSceneCameraStateMachine",
                                                    "MainSceneEnemyWaves",
                                                    "MainSceneHeroSpawner",
                                                    "BlockAnimationSystem",
                                                    "AttackSeriesSystem",
                                                    "StrafeSystem",
                                                    "StaminaSystem",
                                                    "BehaviorTreeSystem",
                                                    "DestroySystem",
                                                    "DamageVisualizationSystem",
                                                    "DamageCalculationSystem",
                                                    "BlockDamageEffectSystem",
                                                    "SlowMovementEffectSystem",
                                                    "MovementSpeedSystem",
                                                    "HeroInputSystem",
                                                    "CameraInputSystem",
                                                    "TimeIntervalSystem",
                                                    "MainSceneDefeatObserver",
                                                    "MainSceneVictoryObserver",
                                                    "MainSceneFightObserver",
                                                    "MainSceneReadyObserver",
                                                    "BossFightObserver",
                                                    "BossHealthObserver",
                                                    "HeroStrafeItemObserver",
                                                    "HeroKnifeItemObserver",
                                                    "HeroHealthObserver",
                                                    "HeroStrafeAimEffectPresenter",
                                                    "HeroKnifeAimEffectPresenter",
                                                    "DefeatWindowPresenter",
                                                    "VictoryWindowPresenter",
                                                    "HUDWindowPresenter",
                                                    "HUDWindow"};
    std::vector<std::string_view> order;
    // Names outside the list are skipped, so only the relative order of the listed ones is tested.
    // A listed type that is missing or appears twice still fails the comparison.
    for (const std::string_view name : scene_->DisposalOrder()) {
        if (std::find(expected.begin(), expected.end(), name) != expected.end()) {
            order.push_back(name);
        }
    }
    EXPECT_EQ(order, expected);

    // The load takes effect in the next frame, which is when the main scene is disposed and the
    // completions arrive.
    engine::SceneManager::Instance().LoadScene("Empty");
    Frame();
    // These seven are in the same relative order as in the list above, so the reported order is
    // checked against what really happens.
    EXPECT_EQ(completed, (std::vector<std::string>{"defeat", "fight", "ready", "strafe", "knife",
                                                   "hero health", "heads-up window"}));
    EXPECT_EQ(playHandlersAtDefeatEnd, 0) << "the hero spawner is disposed before the observers";
}

TEST_F(MainSceneTest, ASecondLoadInjectsTheSameScriptWithTheNewScenesServices) {
    LoadMain();
    Frames(3);
    // A reference and not a copy, so that its address and its command objects can be compared
    // after the reload.
    std::vector<CompositeCommand>& script = EnemyWavesConstants::MainEnemyWaves();
    // The positions belong to the first wave of the script. A cast gives null if another kind of
    // command sits there, and the assertion then stops the test before either pointer is used.
    auto* spawn = dynamic_cast<SpawnEnemyCommand*>((*script[0].Commands)[1].get());
    auto* clear = dynamic_cast<WaitDestroyAllEnemiesCommand*>((*script[0].Commands)[2].get());
    ASSERT_TRUE(spawn && clear);
    EXPECT_EQ(spawn->EnemyFactory(), Scene<IEnemyFactory>());
    // Holding the first filter keeps its address taken, so the later inequality cannot be fooled
    // by a new filter created in the same place.
    const std::shared_ptr<engine::Filter> firstFilter = clear->EnemyFilter();

    // The returned task is not awaited; the frames stepped below carry the load forward. The build
    // counter ends the wait, because until the second build Scene<T>() still answers from the
    // first scene.
    project->Resolve<ISceneService>()->LoadAsync("Main", 0.5f).Forget();
    ASSERT_TRUE(FramesUntil([&] { return builds == 2; }, 60));
    EXPECT_EQ(&EnemyWavesConstants::MainEnemyWaves(), &script);
    EXPECT_EQ((*script[0].Commands)[1].get(), spawn) << "the same command objects";
    // Scene<T>() now resolves from the second container, so equality means that the old command
    // object was given the new factory.
    EXPECT_EQ(spawn->EnemyFactory(), Scene<IEnemyFactory>());
    EXPECT_NE(clear->EnemyFilter(), firstFilter);
    // Asking for the same filter again yields the object already in use, so comparing pointers is
    // enough to show that the command watches the current enemies.
    EXPECT_EQ(clear->EnemyFilter(), Ecs().GetFilter<EnemyTag>().End());
    // The script is shared between loads but the progress through it is not: the second scene
    // counts from 0 with all 16 waves ahead.
    EXPECT_EQ(Scene<IMainSceneEnemyWaves>()->CurrentWaveNumber().Value(), 0);
    EXPECT_EQ(Scene<IMainSceneEnemyWaves>()->RemainedWavesNumber().Value(), 16);
}

}  // namespace
}  // namespace CodeBase
