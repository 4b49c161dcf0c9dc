/*
 * Checks how the ECS service replaces its world on a scene load, validates packed entity handles
 * and mirrors entities as scene objects in the editor. The scene service is passed to the ECS
 * service, and starting a load through it swaps the world inside that call, before the scene
 * itself switches. Tests build both with Make, advance the engine in fixed steps, and dispose the
 * ECS service before the scene service. Pools, filters and handles taken from an old world stay
 * usable but find nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Logic/General/Services/ECS/Debug/EcsComponentDebug.h"
#include "CodeBase/Logic/General/Services/ECS/Debug/EcsEntityDebug.h"
#include "CodeBase/Logic/General/Services/ECS/EcsService.h"
#include "CodeBase/Logic/General/Services/Scenes/SceneService.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/input/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {
namespace {

class EcsServiceTest : public ::testing::Test {
protected:
    // The flag has to be set when the engine is built, so the derived fixture passes it through
    // this constructor. Here it defaults to the editor, where the view exists.
    explicit EcsServiceTest(bool editor = true)
        : engine(engine::EngineSettings{.isEditor = editor}) {
        engine::SceneManager::Instance().RegisterScene("Main", [](engine::Scene&) {});
    }

    // Called first in each test. The scene service is created first because the ECS service takes
    // it as an argument.
    void Make() {
        scenes = std::make_shared<SceneService>();
        ecs = std::make_shared<EcsService>(scenes);
    }
    // Steps of 0.125 s add up without rounding: four of them are exactly the 0.5 s delay used by
    // the tests.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(0.125);
        }
    }
    // Looks in the persistent scene, not the active one, and gives null when the view does not
    // exist, which tests rely on to show its absence.
    engine::SceneObject* EcsRoot() const {
        return engine::SceneManager::Instance().PersistentScene().FindRoot("ECS");
    }

    engine::Engine engine;
    std::shared_ptr<SceneService> scenes;
    std::shared_ptr<EcsService> ecs;
};

TEST_F(EcsServiceTest, ASceneLoadReplacesTheWorldAtOnceAndOldPoolsFiltersAndHandlesSeeNothing) {
    Make();
    const int old = ecs->AddEntity();
    ecs->GetPool<HealthParameters>()->Add(old).CurrentHealth = 3;
    // Kept across the load on purpose: these objects belong to the old world and are questioned
    // again after it is gone.
    auto oldPool = ecs->GetPool<HealthParameters>();
    auto oldFilter = ecs->GetFilter<HealthParameters>().End(512);
    const engine::PackedEntity oldHandle = ecs->PackEntity(old);
    ASSERT_EQ(oldFilter->GetEntitiesCount(), 1);

    engine::Task<> load = scenes->LoadAsync("Main", 0.5f);

    // Replaced inside the call, long before the switch.
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_FALSE(oldPool->Has(old));
    EXPECT_EQ(oldFilter->GetEntitiesCount(), 0);
    // A pool is tied to one world, so code that keeps one across a load would go on reading the
    // old world. It has to be fetched again.
    EXPECT_NE(ecs->GetPool<HealthParameters>(), oldPool);
    int unpacked = -1;
    EXPECT_FALSE(ecs->TryUnpackEntity(oldHandle, unpacked));
    // The id is written even when unpacking fails, so callers must go by the returned bool and not
    // by the value.
    EXPECT_EQ(unpacked, old);

    // The new world hands out the same id again, with another generation.
    const int during = ecs->AddEntity();
    // With equal ids, the generation alone keeps the old handle from resolving to this new entity.
    EXPECT_EQ(during, old);
    EXPECT_FALSE(ecs->TryUnpackEntity(oldHandle, unpacked));
    ecs->GetPool<EnemyTag>()->Add(during);
    EXPECT_EQ(oldFilter->GetEntitiesCount(), 0);
    // Taken between the start of the load and the switch, to show below that the switch does not
    // replace the world a second time.
    const engine::PackedEntity duringHandle = ecs->PackEntity(during);

    Tick(5);  // the delay, then the switch
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(engine::SceneManager::Instance().ActiveScene().Name(), "Main");
    EXPECT_TRUE(ecs->TryUnpackEntity(duringHandle, unpacked));
    EXPECT_TRUE(ecs->GetPool<EnemyTag>()->Has(during));
    EXPECT_EQ(ecs->GetFilter<EnemyTag>().End(512)->GetEntitiesCount(), 1);

    ecs->Dispose();
    // After disposal the service still answers: handles fail to unpack and pools report nothing,
    // without an exception.
    EXPECT_FALSE(ecs->TryUnpackEntity(duringHandle, unpacked));
    EXPECT_FALSE(ecs->GetPool<EnemyTag>()->Has(during));
    scenes->Dispose();
}

TEST_F(EcsServiceTest, HandlesUnpackOnlyWhileTheirEntityLives) {
    Make();
    const int deleted = ecs->AddEntity();
    const int live = ecs->AddEntity();
    const engine::PackedEntity deletedHandle = ecs->PackEntity(deleted);
    ecs->DelEntity(deleted);
    const int reused = ecs->AddEntity();
    // The next cases depend on the id really being reused; otherwise the deleted handle would fail
    // for its id and not for its generation.
    ASSERT_EQ(reused, deleted);

    struct Case {
        const char* what;
        engine::PackedEntity handle;
        bool unpacks;
    };
    // Its generation is borrowed for the bad-id cases, so in those the id is the only thing wrong.
    const engine::PackedEntity liveHandle = ecs->PackEntity(live);
    const Case cases[] = {
        {"live", liveHandle, true},
        {"deleted, id reused", deletedHandle, false},
        {"negative id", {-1, liveHandle.Gen}, false},
        {"id never handed out", {7, liveHandle.Gen}, false},
        {"default handle", {}, false},
    };
    for (const Case& c : cases) {
        // A start value that none of the listed ids has, so the comparison below shows that the
        // call wrote the id.
        int entity = -100;
        EXPECT_EQ(ecs->TryUnpackEntity(c.handle, entity), c.unpacks) << c.what;
        EXPECT_EQ(entity, c.handle.Id) << c.what << ": the id is written in every case";
        if (c.unpacks) {
            EXPECT_EQ(ecs->UnpackEntity(c.handle), c.handle.Id);
        } else {
            try {
                ecs->UnpackEntity(c.handle);
                // Reached only if the throwing variant returned normally. Invalid handles make it
                // throw, where the Try variant returns false.
                ADD_FAILURE() << c.what << ": no error";
            } catch (const engine::ArgumentException& error) {
                EXPECT_NE(std::string(error.what()).find("Entity not found"), std::string::npos)
                    << c.what;
            }
        }
    }
    ecs->Dispose();
    scenes->Dispose();
}

TEST_F(EcsServiceTest, TheEditorViewMirrorsEntitiesAndComponentsAndIsRemadeWithEachWorld) {
    Make();
    engine::SceneObject* root = EcsRoot();
    ASSERT_NE(root, nullptr);
    engine::SceneObject* entities = root->FindChild("Entities");
    ASSERT_NE(entities, nullptr);

    engine::SceneObject* hero = engine::SceneObject::Create("Hero");
    const int entity = ecs->AddEntity();
    // The child is named after the entity id and is there as soon as the entity is added, with no
    // tick in between.
    engine::SceneObject* view = entities->FindChild(std::to_string(entity));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetComponent<EcsEntityDebug>(), nullptr);
    EXPECT_EQ(view->GetComponent<EcsEntityDebug>()->Entity(), entity);

    ecs->GetPool<HealthParameters>()->Add(entity);
    // Add returns a reference to the stored component, and the assignment fills it in place. Its
    // object later supplies the "(Hero)" part of the view's name.
    ecs->GetPool<SceneObjectComponent>()->Add(entity) = SceneObjectComponent(hero);
    ASSERT_EQ(view->GetComponents<EcsComponentDebug>().size(), 2u);
    // The view lists components in the order they were added, so the first one belongs to the
    // health pool.
    EXPECT_EQ(view->GetComponents<EcsComponentDebug>()[0]->Pool(),
              ecs->CurrentWorld().GetPoolById(ecs->GetPool<HealthParameters>()->GetId()));
    EXPECT_EQ(view->Name(), std::to_string(entity)) << "renamed only after a frame";
    Tick();
    EXPECT_EQ(view->Name(), std::to_string(entity) + " (Hero)");

    ecs->GetPool<HealthParameters>()->Del(entity);
    Tick();
    // Counted after a tick, and the type check below shows that the right one was removed.
    ASSERT_EQ(view->GetComponents<EcsComponentDebug>().size(), 1u);
    EXPECT_EQ(view->GetComponent<EcsComponentDebug>()->Pool()->GetComponentType(),
              engine::TypeIdOf<SceneObjectComponent>());

    // A rename whose entity is deleted during its wait does nothing.
    const int second = ecs->AddEntity();
    ecs->GetPool<SceneObjectComponent>()->Add(second) = SceneObjectComponent(hero);
    ecs->DelEntity(second);
    // A Ref turns false once its object is destroyed; the raw view pointer could not be tested
    // after that.
    engine::Ref<engine::SceneObject> entityView = view;
    ecs->DelEntity(entity);
    Tick();
    EXPECT_FALSE(entityView);
    EXPECT_EQ(entities->FindChild(std::to_string(second)), nullptr);

    engine::Ref<engine::SceneObject> oldRoot = root;
    scenes->LoadAsync("Main", 0.5f).Forget();
    // One tick of 0.125 s, well inside the 0.5 s delay: the view is remade with the world and does
    // not wait for the scene switch.
    Tick();
    EXPECT_FALSE(oldRoot);
    engine::SceneObject* newRoot = EcsRoot();
    ASSERT_NE(newRoot, nullptr);
    EXPECT_NE(newRoot->FindChild("Entities"), nullptr);
    ecs->Dispose();
    // The root is looked up after a tick, which gives its removal a frame to take effect.
    Tick();
    EXPECT_EQ(EcsRoot(), nullptr);
    scenes->Dispose();
}

class EcsServiceOnDeviceTest : public EcsServiceTest {
protected:
    // Passes false for the editor flag; the rest of the fixture is unchanged.
    EcsServiceOnDeviceTest() : EcsServiceTest(false) {}
};

TEST_F(EcsServiceOnDeviceTest, NoViewExists) {
    Make();
    ecs->AddEntity();
    // Covers the second world too: no view may appear when the service starts or when a load
    // replaces the world.
    scenes->LoadAsync("Main", 0.0f).Forget();
    Tick(2);
    EXPECT_EQ(EcsRoot(), nullptr);
    ecs->Dispose();
    scenes->Dispose();
}

}  // namespace
}  // namespace CodeBase
