// The level and hero spawners.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Heroes/IHeroFactory.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Levels/ILevelFactory.h"
#include "CodeBase/Logic/General/Providers/Objects/Levels/LevelProvider.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/MainSceneHeroSpawner.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Levels/MainSceneLevelSpawner.h"
#include "CodeBase/UI.Interfaces/General/Windows/Start/IStartWindow.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/FrameAwaitable.h"

namespace CodeBase {
namespace {

// A level whose hero point stands at (2, 0, 3); served one frame after the request.
class FakeLevelFactory final : public ILevelFactory {
public:
    engine::Task<engine::Ref<LevelMediator>> SpawnAsync() override { return Spawn(); }

    // Being static, the coroutine holds no pointer to the factory, so resuming after the yield
    // does not touch the factory object.
    static engine::Task<engine::Ref<LevelMediator>> Spawn() {
        // The yield keeps the level back until the next Tick. The tests use that gap to look at
        // the spawners while the provider is still empty.
        co_await engine::Yield();
        const auto level = engine::ReadTemplate(nlohmann::json::parse(R"({"name": "Level",
                "components": [{"type": "LevelMediator", "_heroPoint": {"object": "HeroPoint",
                                                                        "component": "Transform"}}],
                "children": [{"name": "HeroPoint", "transform": {"localPosition": [2, 0, 3]}}]})"),
                                                "test level", &engine::AssetCatalogue::Instance())
                               .root;
        // The template itself never enters the provider: Instantiate makes the object, and its
        // LevelMediator is what the caller gets.
        co_return engine::Object::Instantiate(*level)->GetComponent<LevelMediator>();
    }
};

// Records every request and answers with a finished task, so a caller awaiting the spawn goes on
// without a frame passing. The entity it returns is a default PackedEntity that names nothing in a
// world.
class FakeHeroFactory final : public IHeroFactory {
public:
    engine::Task<engine::PackedEntity> SpawnAsync(engine::Vector3 position) override {
        positions.push_back(position);
        return engine::Task<engine::PackedEntity>::FromResult(engine::PackedEntity{});
    }
    std::vector<engine::Vector3> positions;
};

class FakeStartWindow final : public IStartWindow {
public:
    // Hands out the public event by reference, so a test's onPlay.Raise() reaches whoever
    // subscribed through the interface.
    engine::Event<>& OnPlayButtonClick() override { return onPlay; }
    engine::Event<> onPlay;
};

class SpawnersTest : public ::testing::Test {
protected:
    void Frame() { engine.Tick(0.02); }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the provider
    // and the fakes.
    engine::Engine engine;
    std::shared_ptr<LevelProvider> provider = std::make_shared<LevelProvider>();
    std::shared_ptr<FakeHeroFactory> heroes = std::make_shared<FakeHeroFactory>();
    std::shared_ptr<FakeStartWindow> window = std::make_shared<FakeStartWindow>();
};

// Checks an order: the level must be in the provider before the ready flag turns true, because
// listeners read the level as soon as they hear the flag.
TEST_F(SpawnersTest, TheLevelSpawnerIsReadyOnlyOnceTheLevelIsRegistered) {
    MainSceneLevelSpawner spawner(std::make_shared<FakeLevelFactory>(), provider);
    bool levelSetWhenReady = false;
    engine::DisposablePtr watch = spawner.IsReady().Subscribe([&](bool ready) {
        if (ready) {
            // Read inside the notification. After the frame both values would be set whichever
            // came first, and a wrong order would go unseen.
            levelSetWhenReady = static_cast<bool>(provider->Level().Value());
        }
    });
    EXPECT_FALSE(spawner.IsReady().Value());
    Frame();
    EXPECT_TRUE(spawner.IsReady().Value());
    EXPECT_TRUE(levelSetWhenReady);
}

TEST_F(SpawnersTest, PlaySpawnsOneHeroAtTheHeroPointsPositionAtThatMoment) {
    auto spawner = std::make_shared<MainSceneHeroSpawner>(heroes, provider, window);
    MainSceneLevelSpawner level(std::make_shared<FakeLevelFactory>(), provider);
    Frame();
    // Moves the point away from the template's (2, 0, 3), so a position cached when the level was
    // registered would fail the comparison below.
    provider->Level().Value()->HeroPoint()->SetPosition({5, 0, -1});
    window->onPlay.Raise();
    // No Frame() lies between the press and this check: with the level present, the spawn request
    // is made inside Raise(). Comparing the whole list checks the count along with the position.
    EXPECT_EQ(heroes->positions, std::vector<engine::Vector3>{engine::Vector3(5, 0, -1)});
    EXPECT_TRUE(spawner->IsReady().Value());
    spawner->Dispose();
    window->onPlay.Raise();
    EXPECT_EQ(heroes->positions.size(), 1u) << "a disposed spawner no longer hears the event";
}

TEST_F(SpawnersTest, APlayBeforeTheLevelWaitsForIt) {
    auto spawner = std::make_shared<MainSceneHeroSpawner>(heroes, provider, window);
    MainSceneLevelSpawner level(std::make_shared<FakeLevelFactory>(), provider);
    window->onPlay.Raise();
    EXPECT_TRUE(heroes->positions.empty());
    Frame();  // the level is registered
    Frame();  // the wait sees it
    EXPECT_EQ(heroes->positions, std::vector<engine::Vector3>{engine::Vector3(2, 0, 3)});
    // The second half shares the window and the hero list, so this spawner must stop listening
    // before the next press, or it could add a hero of its own.
    spawner->Dispose();

    // Disposed while waiting: no hero.
    auto empty = std::make_shared<LevelProvider>();
    auto waiting = std::make_shared<MainSceneHeroSpawner>(heroes, empty, window);
    window->onPlay.Raise();
    Frame();
    waiting->Dispose();
    // Drops the test's own reference as well, so the wait left behind must end quietly when the
    // level arrives below.
    waiting.reset();
    MainSceneLevelSpawner late(std::make_shared<FakeLevelFactory>(), empty);
    Frame();
    Frame();
    // The one hero is from the first half. The two frames before this are as many as the first
    // wait needed to see its level.
    EXPECT_EQ(heroes->positions.size(), 1u);
}

// A level without a HeroPoint cannot take the hero: the play handler fails with an error that the
// task facility logs, whether the level was there at the press or came after it.
TEST_F(SpawnersTest, APlayOnALevelWithoutAHeroPointFailsAndIsLogged) {
    const auto pointless = engine::ReadTemplate(
        nlohmann::json::parse(R"({"name": "Level", "components": [{"type": "LevelMediator"}]})"),
        "test level", &engine::AssetCatalogue::Instance());
    for (const bool levelFirst : {true, false}) {
        SCOPED_TRACE(levelFirst ? "level before the press" : "press before the level");
        // A new capture for each turn, so the count of 1 below covers a single press.
        engine::LogCapture log;
        auto levels = std::make_shared<LevelProvider>();
        auto spawner = std::make_shared<MainSceneHeroSpawner>(heroes, levels, window);
        const auto registerLevel = [&] {
            levels->Register(
                engine::Object::Instantiate(*pointless.root)->GetComponent<LevelMediator>());
        };
        if (levelFirst) {
            registerLevel();
        }
        window->onPlay.Raise();
        // With the level first, this frame is enough for the failure to be logged. In the other
        // order it passes with the handler still waiting, and two more follow the registration.
        Frame();
        if (!levelFirst) {
            registerLevel();
            Frame();
            Frame();
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Exception, "HeroPoint"), 1)
            << (log.Entries().empty() ? "nothing logged" : log.Entries().front().message);
        EXPECT_TRUE(heroes->positions.empty());
        EXPECT_FALSE(spawner->IsReady().Value());
        // The window is shared by both turns. Left subscribed, the first spawner would also hear
        // the second press and could log a second error.
        spawner->Dispose();
    }
}

}  // namespace
}  // namespace CodeBase
