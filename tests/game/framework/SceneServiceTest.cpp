/*
 * Drives scene loading through a real engine, one 0.125 s frame at a time, and watches the loading
 * flag, the returned task and how often the scene's builder ran. LoadAsync raises the flag inside
 * the call, later frames use up the delay, the switch is then requested, and the frame after that
 * builds the scene. The same load also cancels the tokens of SceneLifetime objects, which the last
 * test follows from the call to the new scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CodeBase/Logic/General/Services/Scenes/SceneLifetime.h"
#include "CodeBase/Logic/General/Services/Scenes/SceneService.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/CancellationToken.h"

namespace CodeBase {
namespace {

// Frames of 0.125 s, so that sums of frame times are exact.
class SceneServiceTest : public ::testing::Test {
protected:
    SceneServiceTest() {
        engine::SceneManager::Instance().RegisterScene("Main",
                                                       [this](engine::Scene&) { ++builds; });
    }
    // Runs before the members are destroyed, so the service stops while the engine still exists.
    // In a test that has already disposed the service this is a second Dispose, which has to be
    // harmless.
    ~SceneServiceTest() override { service.Dispose(); }

    void Tick() { engine.Tick(0.125); }

    engine::Engine engine;
    SceneService service;
    int builds = 0;
};

TEST_F(SceneServiceTest, TheFlagRisesInsideTheCall) {
    std::vector<bool> seen;
    auto subscription =
        service.IsSceneLoading().Subscribe([&](const bool& value) { seen.push_back(value); });
    EXPECT_EQ(seen, std::vector<bool>{false});
    service.LoadAsync("Main", 0.5f).Forget();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(SceneServiceTest,
       TheSwitchIsRequestedInTheUpdateWhereTheDelayIsReachedAndHappensInTheNextFrame) {
    struct Case {
        float delay;
        int requestFrame;  // frames after the call
    };
    // With 0.125 s frames a delay of 0.3 s gives the sums 0.125, 0.25 and 0.375, so the third
    // frame is the first to reach it. A delay of zero still takes one frame, the same as a delay
    // of exactly one frame.
    for (const Case c : {Case{0.5f, 4}, Case{0.0f, 1}, Case{0.3f, 3}, Case{0.125f, 1}}) {
        builds = 0;
        engine::Task<> load = service.LoadAsync("Main", c.delay);
        for (int frame = 1; frame < c.requestFrame; ++frame) {
            Tick();
            EXPECT_TRUE(service.IsSceneLoading().Value()) << c.delay << " s, frame " << frame;
        }
        Tick();
        EXPECT_FALSE(service.IsSceneLoading().Value())
            << c.delay << " s: lowered right after the request";
        EXPECT_TRUE(load.IsCompleted()) << c.delay;
        EXPECT_EQ(builds, 0) << c.delay << " s: the switch waits for the next frame";
        Tick();
        EXPECT_EQ(builds, 1) << c.delay;
    }
}

TEST_F(SceneServiceTest, DisposingDuringTheWaitCancelsTheSwitchQuietlyAndLeavesTheFlagRaised) {
    engine::Task<> load = service.LoadAsync("Main", 0.5f);
    Tick();
    service.Dispose();
    // Eight frames make 1 s, well past the 0.5 s delay, so a switch that survived the Dispose
    // would show in builds.
    for (int frame = 0; frame < 8; ++frame) {
        Tick();
    }
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.IsFaulted());
    EXPECT_FALSE(load.IsCanceled());
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(service.IsSceneLoading().Value());
}

// A scene run ends when the load that replaces its scene begins, not half a second later at the
// switch; a container disposed without such a load ends it too.
TEST_F(SceneServiceTest, ASceneRunEndsWhenALoadBeginsOrItsContainerEndsIt) {
    // The fixture owns the service.
    auto serviceHandle = std::shared_ptr<ISceneService>(&service, [](ISceneService*) {});
    SceneLifetime ended(serviceHandle);
    SceneLifetime disposed(serviceHandle);
    const engine::CancellationToken endedToken = ended.Token();
    EXPECT_FALSE(endedToken.IsCancellationRequested());
    disposed.Dispose();
    EXPECT_TRUE(disposed.Token().IsCancellationRequested());
    EXPECT_FALSE(endedToken.IsCancellationRequested());

    service.LoadAsync("Main", 0.5f).Forget();
    EXPECT_TRUE(endedToken.IsCancellationRequested()) << "inside the call";
    // A lifetime created during a load belongs to the scene on its way out, so its token starts
    // cancelled.
    SceneLifetime madeWhileLoading(serviceHandle);
    EXPECT_TRUE(madeWhileLoading.Token().IsCancellationRequested());

    // Four frames use up the 0.5 s, the fifth builds the scene and the sixth is spare.
    for (int frame = 0; frame < 6; ++frame) {
        Tick();
    }
    ASSERT_EQ(builds, 1);
    SceneLifetime next(serviceHandle);
    EXPECT_FALSE(next.Token().IsCancellationRequested()) << "the next scene's run goes on";
    ended.Dispose();
    madeWhileLoading.Dispose();
    next.Dispose();
}

}  // namespace
}  // namespace CodeBase
