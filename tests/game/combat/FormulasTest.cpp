/*
 * Places tagged enemies in an ECS world and asks EnemyFormulas for the nearest, either as an
 * entity within a range or as a position with no range given. The fixture helper gives each enemy
 * both a tag and a scene object's transform, because an entity lacking the transform is not found.
 * Queries are direct calls and need no engine tick.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Events/DeathEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/Formulas/EnemyFormulas.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

using engine::Vector3;

class EnemyFormulasTest : public ::testing::Test {
protected:
    int Enemy(Vector3 at) {
        const int entity = ecs->AddEntity();
        ecs->Add<EnemyTag>(entity);
        engine::SceneObject* object = engine::SceneObject::Create("Enemy");
        object->GetTransform()->SetPosition(at);
        ecs->Add<TransformComponent>(entity) = TransformComponent(object->GetTransform());
        return entity;
    }

    engine::Engine engine;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
    EnemyFormulas formulas{ecs};
};

TEST_F(EnemyFormulasTest, WithoutEnemiesThereIsNoAnswer) {
    ecs->Add<EnemyTag>(ecs->AddEntity());  // an enemy without a transform is passed over
    int entity = 7;
    // The 7 makes it visible that a failed search overwrites the out parameter with -1. The query
    // point is off the origin, so a zero position is not just the point handed back.
    EXPECT_FALSE(formulas.TryGetNearestEnemy({1, 0, 1}, 100.0f, entity));
    EXPECT_EQ(entity, -1);
    EXPECT_EQ(formulas.GetNearestEnemy({1, 0, 1}), Vector3::Zero());
}

TEST_F(EnemyFormulasTest, TheNearestEnemyWinsAndTiesGoToTheFirstInFilterOrder) {
    Enemy({0, 0, 5});
    const int first = Enemy({2, 0, 0});
    Enemy({-2, 0, 0});
    Enemy({0, 1.5f, 0});  // distances are three-dimensional
    int entity = -1;
    // From (0, 2, 0) the four distances are about 5.39, 2.83, 2.83 and 0.5, so the last enemy wins
    // within the range of 3.
    EXPECT_TRUE(formulas.TryGetNearestEnemy({0, 2, 0}, 3.0f, entity));
    EXPECT_EQ(formulas.GetNearestEnemy({0, 2, 0}), Vector3(0, 1.5f, 0));

    const int dead = entity;
    ecs->Add<DeathEvent>(dead);
    EXPECT_TRUE(formulas.TryGetNearestEnemy({0, 2, 0}, 3.0f, entity));
    EXPECT_EQ(entity, dead) << "a dead enemy awaiting its removal still counts";

    ecs->DelEntity(dead);
    // From the origin the enemies at x = 2 and x = -2 tie at distance 2, and the one added first
    // is returned.
    EXPECT_TRUE(formulas.TryGetNearestEnemy({0, 0, 0}, 3.0f, entity));
    EXPECT_EQ(entity, first);
    EXPECT_EQ(formulas.GetNearestEnemy({0, 0, 0}), Vector3(2, 0, 0));
}

TEST_F(EnemyFormulasTest, TheRangeIsStrict) {
    const int enemy = Enemy({1.6f, 0, 0});
    int entity = 7;
    // An enemy at distance 1.6 is outside a range of 1.6, but inside one of 1.61.
    EXPECT_FALSE(formulas.TryGetNearestEnemy({0, 0, 0}, 1.6f, entity));
    EXPECT_EQ(entity, -1);
    EXPECT_TRUE(formulas.TryGetNearestEnemy({0, 0, 0}, 1.61f, entity));
    EXPECT_EQ(entity, enemy);
}

}  // namespace
}  // namespace CodeBase
