/*
 * Checks what the hero, enemy and level entity providers write into the ECS world when they are
 * given a mediator from a newly built scene object. A JSON text becomes a template, the template
 * is instantiated, and the mediator found on the copy goes to a provider. The record log then
 * tells which components an entity received and in what order, and the pools tell their values.
 * One test stops at instantiation and counts logged errors instead. Engine, world and log are
 * shared within a test, and gtest builds them anew for the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Data/Runtime/ECS/Components/Events/BehaviorTreeLaunchEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/AttackSeriesParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/MovementSpeedParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Points/BodyCenterPoint.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/AnimatorComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/MeshRendererComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Parameters/HealthParametersProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Parameters/MovementSpeedParametersProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/AnimatorComponentProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/NavigationAgentComponentProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/SceneObjectComponentProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/TransformComponentProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Entities/EnemyEntityProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Entities/HeroEntityProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Entities/LevelEntityProvider.h"
#include "CodeBase/Logic/General/Views/Actors/EnemyMediator.h"
#include "CodeBase/Logic/General/Views/Actors/HeroMediator.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "RecordLog.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

using Records = std::vector<std::string>;

// An actor with its agent and animator on the root, a centre point and two renderers, one of them
// on an inactive child.
constexpr const char* kActor = R"({
  "name": "Actor",
  "components": [
    {"type": "%MEDIATOR%", "_navigationAgent": {"object": "", "component": "NavigationAgent"},
     "_animator": {"object": "", "component": "Animator"} %CENTER%},
    {"type": "NavigationAgent"}, {"type": "Animator"}],
  "children": [
    {"name": "Body", "components": [{"type": "MeshRenderer"}]},
    {"name": "Hidden", "active": false, "children": [{"name": "Part", "components": [{"type": "MeshRenderer"}]}]},
    {"name": "CenterPoint", "transform": {"localPosition": [0, 0.9, 0]}}]
})";

// Cuts out the placeholders by length: %MEDIATOR% has 10 characters and %CENTER% has 8, so
// renaming one means changing its number too. If a placeholder were gone from kActor, find would
// return npos and replace would throw std::out_of_range.
std::string ActorJson(const std::string& mediator, bool center) {
    std::string json = kActor;
    json.replace(json.find("%MEDIATOR%"), 10, mediator);
    // The inserted text brings its own leading comma because the placeholder follows a finished
    // field. With center false nothing goes in, so the JSON stays valid and the _centerPoint key
    // is absent rather than null.
    json.replace(json.find("%CENTER%"), 8,
                 center ? R"(, "_centerPoint": {"object": "CenterPoint"})" : "");
    return json;
}

// Members are built in the order of their declaration and destroyed in reverse, and the tests
// depend on it: the world must exist before the log and the providers that take it, and the
// component providers before the three entity providers that share them.
class AssemblyTest : public ::testing::Test {
protected:
    // Returns the copy, not the template, so the pointers found in the records have to match
    // objects reached from the returned root.
    engine::SceneObject* Instantiate(const std::string& json) {
        // The result of ReadTemplate is a temporary that ends with this statement. Sharing its
        // root in the vector keeps the template alive until the fixture goes.
        templates.push_back(
            engine::ReadTemplate(nlohmann::json::parse(json), "test", nullptr).root);
        return engine::Object::Instantiate(*templates.back());
    }

    engine::Engine engine;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
    // Takes the world before a provider has written to it, so its count of entities starts from
    // nothing in each test.
    RecordLog log{ecs->CurrentWorld()};
    std::shared_ptr<TransformComponentProvider> transforms =
        std::make_shared<TransformComponentProvider>(ecs);
    std::shared_ptr<SceneObjectComponentProvider> sceneObjects =
        std::make_shared<SceneObjectComponentProvider>(ecs);
    std::shared_ptr<AnimatorComponentProvider> animators =
        std::make_shared<AnimatorComponentProvider>(ecs);
    std::shared_ptr<NavigationAgentComponentProvider> agents =
        std::make_shared<NavigationAgentComponentProvider>(ecs);
    std::shared_ptr<MovementSpeedParametersProvider> speeds =
        std::make_shared<MovementSpeedParametersProvider>(ecs);
    std::shared_ptr<HealthParametersProvider> healths =
        std::make_shared<HealthParametersProvider>(ecs);
    HeroEntityProvider heroes{ecs, transforms, sceneObjects, animators, agents, speeds, healths};
    EnemyEntityProvider enemies{ecs, transforms, sceneObjects, animators, agents, speeds, healths};
    LevelEntityProvider levels{ecs, sceneObjects, transforms};
    // Left with its default contents, since what counts is its address: the hero test expects this
    // same pointer back in BehaviorTreeLaunchEvent.
    BehaviorTreeAsset tree;
    std::vector<std::shared_ptr<engine::SceneObject>> templates;
};

// The record list is compared as a whole, so an added, missing or moved record fails the test. The
// hero call takes no health argument, unlike the enemy call, so the 6 expected below comes from
// the provider's side.
TEST_F(AssemblyTest, TheHeroGetsItsThirteenRecordsInOrderWithTheirStartingValues) {
    engine::SceneObject* hero = Instantiate(ActorJson("HeroMediator", true));
    auto& mediator = *hero->GetComponent<HeroMediator>();

    const engine::PackedEntity packed = heroes.Provider(mediator, &tree);
    int entity = -1;
    // An ASSERT, because the pool reads that follow need a valid entity index and would mean
    // nothing after a failed unpack.
    ASSERT_TRUE(ecs->TryUnpackEntity(packed, entity));
    EXPECT_EQ(log.Of(entity),
              (Records{"HeroTag", "TransformComponent", "SceneObjectComponent", "AnimatorComponent",
                       "NavigationAgentComponent", "MovementSpeedParameters", "HealthParameters",
                       "BehaviorTreeLaunchEvent", "BodyCenterPoint", "KnifeItemParameters",
                       "AttackSeriesParameters", "StrafeItemParameters", "MeshRendererComponent"}));

    // The view records must point at the parts of this very copy, reached here through the hero
    // object and not through the mediator.
    EXPECT_EQ(ecs->GetPool<TransformComponent>()->Get(entity).Transform(), hero->GetTransform());
    EXPECT_EQ(ecs->GetPool<SceneObjectComponent>()->Get(entity).SceneObject(), hero);
    EXPECT_EQ(ecs->GetPool<AnimatorComponent>()->Get(entity).Animator(),
              hero->GetComponent<engine::Animator>());
    EXPECT_EQ(ecs->GetPool<NavigationAgentComponent>()->Get(entity).NavigationAgent(),
              hero->GetComponent<engine::NavigationAgent>());
    EXPECT_EQ(ecs->GetPool<BodyCenterPoint>()->Get(entity).Point(),
              hero->FindChild("CenterPoint")->GetTransform());
    EXPECT_EQ(ecs->GetPool<BehaviorTreeLaunchEvent>()->Get(entity).BehaviorTreeAsset, &tree);

    // Everything with a current and a maximum value starts full, and every timer starts at zero:
    // speed 2.6 of 2.6, health 6 of 6, knife charges 3 of 3, strafe charges 1 of 1.
    const MovementSpeedParameters& speed = ecs->GetPool<MovementSpeedParameters>()->Get(entity);
    EXPECT_FLOAT_EQ(speed.DefaultSpeed, 2.6f);
    EXPECT_FLOAT_EQ(speed.CurrentSpeed, 2.6f);
    const HealthParameters& health = ecs->GetPool<HealthParameters>()->Get(entity);
    EXPECT_EQ(health.MaxHealth, 6);
    EXPECT_EQ(health.CurrentHealth, 6);
    const KnifeItemParameters& knife = ecs->GetPool<KnifeItemParameters>()->Get(entity);
    EXPECT_EQ(knife.MaxCharges, 3);
    EXPECT_EQ(knife.CurrentCharges, 3);
    EXPECT_FLOAT_EQ(knife.RecoveryTime, 1.5f);
    EXPECT_EQ(knife.Time, 0.0f);
    const AttackSeriesParameters& series = ecs->GetPool<AttackSeriesParameters>()->Get(entity);
    EXPECT_EQ(series.AttackCount, 0);
    EXPECT_FLOAT_EQ(series.ResetTime, 1.3f);
    EXPECT_EQ(series.Time, 0.0f);
    const StrafeItemParameters& strafe = ecs->GetPool<StrafeItemParameters>()->Get(entity);
    EXPECT_EQ(strafe.MaxCharges, 1);
    EXPECT_EQ(strafe.Charges, 1);
    EXPECT_FLOAT_EQ(strafe.Distance, 3.0f);
    EXPECT_FLOAT_EQ(strafe.Duration, 0.2f);
    EXPECT_FLOAT_EQ(strafe.RecoveryTime, 1.5f);
    EXPECT_EQ(strafe.Time, 0.0f);

    // Every renderer under the hero, the inactive child's included.
    const auto& renderers = ecs->GetPool<MeshRendererComponent>()->Get(entity).MeshRenderers;
    // Stops the test on a wrong size, since the next two checks index the list. The order they
    // expect, Body before Hidden/Part, is the order of the children in kActor.
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0], hero->FindChild("Body")->GetComponent<engine::MeshRenderer>());
    EXPECT_EQ(renderers[1], hero->FindChild("Hidden/Part")->GetComponent<engine::MeshRenderer>());
}

// Runs the same checks for each listed kind in one world, so the entities of earlier kinds are
// still there while a later one is built.
TEST_F(AssemblyTest, EveryEnemyKindGetsNineRecordsAndTheBossATenthBossTag) {
    const Records common{"EnemyTag",          "TransformComponent",       "SceneObjectComponent",
                         "AnimatorComponent", "NavigationAgentComponent", "MovementSpeedParameters",
                         "HealthParameters",  "BehaviorTreeLaunchEvent",  "MeshRendererComponent"};
    const EnemyType kinds[] = {EnemyType::Skeleton_v1, EnemyType::Skeleton_v2,
                               EnemyType::Skeleton_v3, EnemyType::Skeleton_v4,
                               EnemyType::Skeleton_v5, EnemyType::Skeleton_v6};
    for (EnemyType kind : kinds) {
        // Adds the kind's number to any failure inside the loop, which would otherwise not tell
        // which round failed.
        SCOPED_TRACE(static_cast<int>(kind));
        engine::SceneObject* enemy = Instantiate(ActorJson("EnemyMediator", false));
        // Tied to the kind, so that the expected health changes from round to round. A provider
        // that ignored its argument and wrote one fixed health would pass for one kind at best.
        const int health = 2 + static_cast<int>(kind);
        int entity = -1;
        ASSERT_TRUE(ecs->TryUnpackEntity(
            enemies.Provider(*enemy->GetComponent<EnemyMediator>(), health, &tree, kind), entity));
        Records expected = common;
        // The tag is appended after MeshRendererComponent, so the comparison also fixes its place
        // as the last record.
        if (kind == EnemyType::Skeleton_v6) {
            expected.push_back("BossTag");
        }
        EXPECT_EQ(log.Of(entity), expected);
        EXPECT_EQ(ecs->GetPool<HealthParameters>()->Get(entity).MaxHealth, health);
        EXPECT_EQ(ecs->GetPool<HealthParameters>()->Get(entity).CurrentHealth, health);
        EXPECT_FLOAT_EQ(ecs->GetPool<MovementSpeedParameters>()->Get(entity).CurrentSpeed, 2.6f);
        EXPECT_EQ(ecs->GetPool<MeshRendererComponent>()->Get(entity).MeshRenderers.size(), 2u);
    }
}

// Building an object with an unset reference logs an error but does not stop the build. No
// provider is involved here: the errors must already be there when Instantiate returns.
TEST_F(AssemblyTest, AViewReferenceLeftUnsetIsLoggedWhenTheObjectIsBuilt) {
    struct Case {
        std::string json;
        std::vector<std::string> errors;  // each expected once
        int count;                        // errors in all
    };
    // The cases cover both ways to leave a reference unset, a key that is absent and a key that is
    // null. The fourth has one of each: _centerPoint is null and _animator is absent, which makes
    // 2 errors. The last names 2 of its 13 errors and checks the other 11 by the total alone.
    const Case cases[] = {
        {ActorJson("HeroMediator", true), {}, 0},
        {ActorJson("EnemyMediator", false), {}, 0},
        {ActorJson("HeroMediator", false), {"Actor: HeroMediator._centerPoint is not set in the template"}, 1},
        {R"({"name": "Hero", "components": [{"type": "HeroMediator", "_centerPoint": null,
             "_navigationAgent": {"object": "", "component": "NavigationAgent"}}, {"type": "NavigationAgent"}]})",
         {"Hero: HeroMediator._centerPoint is not set", "Hero: HeroMediator._animator is not set"}, 2},
        {R"({"name": "HUDWindow", "components": [{"type": "HUDWindowMediator", "_attackJoystick": null}]})",
         {"HUDWindow: HUDWindowMediator._attackJoystick is not set in the template (missing or null)",
          "HUDWindow: HUDWindowMediator._joystick is not set"},
         13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Made before Instantiate so that it catches the messages of the build, and made anew in
        // each round so that the totals do not add up across cases.
        engine::LogCapture errors;
        Instantiate(c.json);
        for (const std::string& error : c.errors) {
            EXPECT_EQ(errors.Count(engine::LogLevel::Error, error), 1) << error;
        }
        // The total catches errors that the named texts do not cover. For the first two cases,
        // whose lists are empty, it is the only check, and it demands that a complete actor logs
        // none.
        EXPECT_EQ(errors.Count(engine::LogLevel::Error), c.count);
    }
}

// Both actors live in one world, so the test can show that their entities differ and that deleting
// one leaves the other's handle working.
TEST_F(AssemblyTest, EachActorCallMakesANewEntityWhoseHandleUnpacksUntilItIsDeleted) {
    engine::SceneObject* hero = Instantiate(ActorJson("HeroMediator", true));
    const engine::PackedEntity first = heroes.Provider(*hero->GetComponent<HeroMediator>(), &tree);
    engine::SceneObject* enemy = Instantiate(ActorJson("EnemyMediator", false));
    const engine::PackedEntity second =
        enemies.Provider(*enemy->GetComponent<EnemyMediator>(), 3, &tree, EnemyType::Skeleton_v1);
    int a = -1;
    int b = -1;
    ASSERT_TRUE(ecs->TryUnpackEntity(first, a));
    ASSERT_TRUE(ecs->TryUnpackEntity(second, b));
    EXPECT_NE(a, b);

    ecs->DelEntity(a);
    // The handle is the same value that unpacked a moment ago, so the refusal comes from the
    // deletion.
    EXPECT_FALSE(ecs->TryUnpackEntity(first, a));
    EXPECT_TRUE(ecs->TryUnpackEntity(second, b));
}

// Blocks get their tag last and the scene object before the transform, while the actors start with
// their tag and have the transform before the scene object.
TEST_F(AssemblyTest, EveryBlockBecomesAnEntityOfThreeRecordsInArrayOrder) {
    // A level without a _blocks key must make no entity. This also matters to the second half,
    // which counts on the first block getting index 0.
    engine::SceneObject* empty =
        Instantiate(R"({"name": "Level", "components": [{"type": "LevelMediator"}]})");
    levels.Provide(*empty->GetComponent<LevelMediator>());
    EXPECT_EQ(log.Entities(), 0);

    engine::SceneObject* level = Instantiate(R"({
      "name": "Level",
      "components": [{"type": "LevelMediator",
                      "_blocks": [{"object": "Blocks/C"}, {"object": "Blocks/A"}, {"object": "Blocks/B"}]}],
      "children": [{"name": "Blocks", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]}]
    })");
    levels.Provide(*level->GetComponent<LevelMediator>());
    ASSERT_EQ(log.Entities(), 3);
    // The order of the _blocks array, on purpose not that of the children, which stand as A, B, C.
    // Walking the hierarchy instead of the array would give entity 0 to A and fail.
    const char* order[] = {"Blocks/C", "Blocks/A", "Blocks/B"};
    for (int entity = 0; entity < 3; ++entity) {
        EXPECT_EQ(log.Of(entity),
                  (Records{"SceneObjectComponent", "TransformComponent", "BlockTag"}));
        engine::SceneObject* block = level->FindChild(order[entity]);
        EXPECT_EQ(ecs->GetPool<SceneObjectComponent>()->Get(entity).SceneObject(), block);
        EXPECT_EQ(ecs->GetPool<TransformComponent>()->Get(entity).Transform(),
                  block->GetTransform());
    }
}

}  // namespace
}  // namespace CodeBase
