/*
 * Spawns the melee, leap and range attack warnings through their factories and follows their
 * animations by stepping the engine a counted number of frames. Templates are small JSON scenes
 * served at once unless a test sets a delay, so most tests can look at the new object before the
 * first tick. Melee and range warnings are attached to an enemy, while the leap warning is a root
 * object of the scene tied to the scene's lifetime. Because a warning is destroyed when its time
 * is up, end values are read from a separate copy animated alongside it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CodeBase/Logic/General/Factories/Effects/EnemyAttackNotificationEffectFactory.h"
#include "CodeBase/Logic/General/Factories/Effects/EnemyAttackRangeEffectFactory.h"
#include "CodeBase/Logic/General/Factories/Effects/EnemyLeapAttackNotificationEffectFactory.h"
#include "CodeBase/Logic/General/Providers/Parents/GameParentProvider.h"
#include "CodeBase/Logic/General/Services/Scenes/SceneLifetime.h"
#include "CodeBase/Logic/General/Services/Scenes/SceneService.h"
#include "CodeBase/Logic/General/Views/Effects/EnemyLeapAttackNotificationEffectMediator.h"
#include "CodeBase/Logic/General/Views/Effects/EnemyMeleeAttackNotificationEffectMediator.h"
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/TestAddressableService.h"

namespace CodeBase {
namespace {

using engine::Ref;
using engine::SpriteRenderer;
using engine::Vector3;

// With 0.02 s per tick, a warning lasting 1.0 s ends at tick 50; the frame counts in the tests
// below add up to that.
constexpr double kFrame = 0.02;

constexpr const char* kRings = R"({
  "name": "Rings", "transform": {"localPosition": [0, 0.05, 0], "localScale": [1.5, 1.5, 1.5]},
  "components": [{"type": "%MEDIATOR%",
                  "_insideCycle": {"object": "Inside", "component": "SpriteRenderer"},
                  "_outsideCycle": {"object": "Outside", "component": "SpriteRenderer"}}],
  "children": [
    {"name": "Outside", "components": [{"type": "SpriteRenderer", "color": [1, 0, 0, 0.9]}]},
    {"name": "Inside", "transform": {"localScale": [0.3, 0.3, 0.3]},
     "components": [{"type": "SpriteRenderer", "color": [1, 0, 0, 0.5]}]}]
})";

// The root scale of 4 differs from the range of 2 used in the test: multiplying would give 8,
// replacing gives 2. The area is tilted 90 degrees about x so that it lies flat.
constexpr const char* kRange = R"({
  "name": "Range", "transform": {"localScale": [4, 4, 4]},
  "children": [{"name": "Area", "transform": {"localRotation": [90, 0, 0]},
                "components": [{"type": "SpriteRenderer", "color": [1, 0.2, 0.1, 0.6]}]}]
})";

// The 10 is the length of "%MEDIATOR%" and has to change with it. If the marker were not found,
// replace would throw std::out_of_range.
std::string RingsJson(const std::string& mediator) {
    std::string json = kRings;
    json.replace(json.find("%MEDIATOR%"), 10, mediator);
    return json;
}

class WarningEffectsTest : public ::testing::Test {
protected:
    // With no delay a spawn finishes within the call, which is what the IsCompleted checks right
    // after SpawnAsync rely on.
    WarningEffectsTest() { assets->SetLoadFrames(0); }

    void Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine.Tick(kFrame);
        }
    }
    // The object itself must carry the SpriteRenderer; children are not searched.
    static float Alpha(engine::SceneObject* object) {
        return object->GetComponent<SpriteRenderer>()->Color().a;
    }
    // Reads x only, which is enough as the templates are scaled evenly.
    static float Scale(engine::SceneObject* object) {
        return object->GetTransform()->LocalScale().x;
    }

    engine::Engine engine;
    std::shared_ptr<TestAddressableService> assets = std::make_shared<TestAddressableService>();
    std::shared_ptr<SceneLifetime> lifetime =
        std::make_shared<SceneLifetime>(std::make_shared<SceneService>());
    engine::SceneObject* enemy = engine::SceneObject::Create("Enemy");
};

TEST_F(WarningEffectsTest, AMeleeWarningFollowsItsEnemyAndItsRingsGrowThenFadeOverItsLifetime) {
    auto rings =
        assets->PutTemplate("EnemyMeleeAttackNotificationEffect",
                            RingsJson("EnemyMeleeAttackNotificationEffectMediator").c_str());
    EnemyAttackNotificationEffectFactory factory(assets, std::make_shared<GameParentProvider>());
    ASSERT_TRUE(factory.SpawnAsync(enemy->GetTransform(), 1.0f, 2.0f).IsCompleted());
    ASSERT_TRUE(factory.SpawnAsync(enemy->GetTransform(), 1.0f, 2.0f).IsCompleted());
    ASSERT_EQ(enemy->GetTransform()->ChildCount(), 2) << "each warning is an instance of its own";
    // These plain pointers are good only until the warning is destroyed at tick 50; after that the
    // test reads from `kept`.
    engine::SceneObject* warning = enemy->GetTransform()->GetChild(0)->GetSceneObject();
    EXPECT_EQ(warning->GetTransform()->LocalScale(), Vector3(3, 3, 3))
        << "the template's scale times the range";
    EXPECT_EQ(warning->GetTransform()->LocalPosition(), Vector3(0, 0.05f, 0));
    engine::SceneObject* inside = warning->FindChild("Inside");
    engine::SceneObject* outside = warning->FindChild("Outside");

    // A copy that nothing destroys shows where the animation ends.
    engine::SceneObject* kept = engine::Object::Instantiate(*rings);
    // Started before the first tick and with the same duration, so the copy runs in step with the
    // two warnings.
    EnemyAttackNotificationEffectFactory::PlayAnimation(
        *kept->GetComponent<EnemyMeleeAttackNotificationEffectMediator>(), 1.0f);

    // 40 ticks are 0.8 s: the inner ring has grown from 0.3 to full size and neither ring has
    // begun to fade.
    Run(40);
    EXPECT_NEAR(Scale(inside), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Scale(outside), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(inside), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(outside), 0.9f);
    // At 45 ticks (0.9 s) the fade is under way, with the inner ring shrinking and the outer one
    // still growing.
    Run(5);
    EXPECT_LT(Alpha(inside), 0.5f);
    EXPECT_LT(Scale(inside), 1.0f);
    EXPECT_GT(Scale(outside), 1.0f);
    // Tick 49 (0.98 s) is the last one at which the warnings must still exist.
    Run(4);
    EXPECT_EQ(enemy->GetTransform()->ChildCount(), 2);
    Run(1);
    EXPECT_EQ(enemy->GetTransform()->ChildCount(), 0) << "gone at 1.0 s";
    EXPECT_NEAR(Alpha(kept->FindChild("Inside")), 0.0f, 1e-5f);
    EXPECT_NEAR(Alpha(kept->FindChild("Outside")), 0.0f, 1e-5f);
    // The rings end apart from each other, at 0.8 and 1.2, with both alphas at zero.
    EXPECT_NEAR(Scale(kept->FindChild("Inside")), 0.8f, 1e-4f);
    EXPECT_NEAR(Scale(kept->FindChild("Outside")), 1.2f, 1e-4f);
}

TEST_F(WarningEffectsTest, ALeapWarningStaysWhereItWasPlacedTurnedAsAsked) {
    assets->PutTemplate("EnemyLeapAttackNotificationEffect",
                        RingsJson("EnemyLeapAttackNotificationEffectMediator").c_str());
    EnemyLeapAttackNotificationEffectFactory factory(assets, lifetime);
    const engine::Quaternion rotation = engine::Quaternion::Euler(0, 90, 0);
    ASSERT_TRUE(factory.SpawnAsync(Vector3(2, 0, 1), rotation, 1.0f).IsCompleted());
    engine::SceneObject* warning = engine::SceneManager::Instance().ActiveScene().FindRoot("Rings");
    ASSERT_NE(warning, nullptr) << "at the top of the scene";
    // A Ref turns false once its object is destroyed, which the plain pointer cannot show.
    const Ref<engine::SceneObject> alive = warning;
    EXPECT_EQ(warning->GetTransform()->Position(), Vector3(2, 0, 1));
    EXPECT_LT(engine::Quaternion::Angle(warning->GetTransform()->Rotation(), rotation), 0.01f);
    engine::SceneObject* inside = warning->FindChild("Inside");
    Run(40);
    EXPECT_NEAR(Scale(inside), 1.0f, 1e-4f);
    // At 49 ticks the alpha has come down from 0.5 to almost nothing; the next tick removes the
    // object.
    Run(9);
    EXPECT_LT(Alpha(inside), 0.05f);
    Run(1);
    EXPECT_FALSE(alive);
}

TEST_F(WarningEffectsTest, ALeapWarningOfAnEndedSceneRunIsNeverPlaced) {
    assets->PutTemplate("EnemyLeapAttackNotificationEffect",
                        RingsJson("EnemyLeapAttackNotificationEffectMediator").c_str());
    // Replaces the fixture's zero delay, so the spawn is still waiting when the lifetime is
    // disposed.
    assets->SetLoadFrames(2);
    EnemyLeapAttackNotificationEffectFactory factory(assets, lifetime);
    engine::Task<> loading = factory.SpawnAsync(Vector3(2, 0, 1), engine::Quaternion::Identity(), 1.0f);
    // One of the two loading frames passes, leaving the first request halfway.
    Run(1);
    lifetime->Dispose();  // the scene's run ends while the template loads
    engine::Task<> late = factory.SpawnAsync(Vector3(2, 0, 1), engine::Quaternion::Identity(), 1.0f);
    EXPECT_TRUE(late.IsCanceled()) << "asked for after the end: cancelled at once";
    // Enough frames for the load to finish, so a warning wrongly placed after it would be found
    // under the root name.
    Run(3);
    EXPECT_TRUE(loading.IsCanceled());
    EXPECT_EQ(engine::SceneManager::Instance().ActiveScene().FindRoot("Rings"), nullptr);
}

TEST_F(WarningEffectsTest, ARangeWarningFadesInHoldsAndFadesOutWhileTurningSeventyDegrees) {
    auto range = assets->PutTemplate("EnemyAttackRangeEffect", kRange);
    EnemyAttackRangeEffectFactory factory(assets);
    ASSERT_TRUE(factory.SpawnAsync(enemy->GetTransform(), 1.0f, 2.0f).IsCompleted());
    ASSERT_EQ(enemy->GetTransform()->ChildCount(), 1);
    engine::SceneObject* warning = enemy->GetTransform()->GetChild(0)->GetSceneObject();
    EXPECT_EQ(warning->GetTransform()->LocalScale(), Vector3(2, 2, 2))
        << "the range replaces the template's scale";
    engine::SceneObject* area = warning->FindChild("Area");
    // The template's alpha is 0.6, so zero before any tick shows that the fade-in starts at once.
    EXPECT_EQ(Alpha(area), 0.0f);

    engine::SceneObject* kept = engine::Object::Instantiate(*range);
    const Ref<SpriteRenderer> sprite = kept->GetComponentInChildren<SpriteRenderer>();
    EnemyAttackRangeEffectFactory::PlayAnimation(sprite, 1.0f);
    // Reads the angle anew at each call, as the sprite keeps turning between the checks.
    const auto yaw = [&] { return sprite->GetTransform()->LocalEulerAngles().y; };

    // 5 ticks are 0.1 s, by which time the fade-in has reached the template's alpha.
    Run(5);
    EXPECT_FLOAT_EQ(Alpha(area), 0.6f);
    EXPECT_FLOAT_EQ(sprite->Color().a, 0.6f);
    EXPECT_FLOAT_EQ(sprite->Color().r, 1.0f) << "only the alpha moves";
    // At 0.5 s the turn is somewhere between its ends; the wide bounds leave the easing open.
    Run(20);
    EXPECT_FLOAT_EQ(sprite->Color().a, 0.6f);
    EXPECT_GT(yaw(), 10.0f);
    EXPECT_LT(yaw(), 70.0f);
    Run(20);
    EXPECT_FLOAT_EQ(sprite->Color().a, 0.6f) << "held until 0.9 s";
    // 49 ticks in total: nearly transparent, but still attached to the enemy.
    Run(4);
    EXPECT_LT(sprite->Color().a, 0.1f);
    EXPECT_EQ(enemy->GetTransform()->ChildCount(), 1);
    Run(1);
    EXPECT_EQ(enemy->GetTransform()->ChildCount(), 0) << "gone at 1.0 s";
    EXPECT_NEAR(sprite->Color().a, 0.0f, 1e-5f);
    const Vector3 angles = sprite->GetTransform()->LocalEulerAngles();
    EXPECT_NEAR(angles.x, 90.0f, 1e-3f) << "still lying on the ground";
    // At a tilt of 90 degrees, turns about y and z share one axis, so the same pose has many sets
    // of angles. The check expects the whole turn to be reported in y.
    EXPECT_NEAR(angles.y, 70.0f, 1e-3f);
}

TEST_F(WarningEffectsTest, AWarningForAnEnemyDestroyedDuringTheLoadIsNotShown) {
    assets->SetLoadFrames(1);
    assets->PutTemplate("EnemyAttackRangeEffect", kRange);
    EnemyAttackRangeEffectFactory factory(assets);
    engine::Task<> spawn = factory.SpawnAsync(enemy->GetTransform(), 1.0f, 1.0f);
    // The one-frame load is still pending here, so the factory resumes with its parent already
    // destroyed.
    engine::Object::Destroy(enemy);
    Run(2);
    // The spawn has to end quietly: a lost parent is not reported as an error.
    ASSERT_TRUE(spawn.IsCompleted());
    EXPECT_FALSE(spawn.IsFaulted());
    EXPECT_EQ(engine::SceneManager::Instance().ActiveScene().FindRoot("Range"), nullptr);
}

}  // namespace
}  // namespace CodeBase
