/*
 * Measures how long a registered interval stays visible when registration and query happen in one
 * per-frame callback and the counting in another. The fixture subscribes its callback first, so in
 * each frame onTree runs and then the system subtracts the frame time. The tests put their work
 * into onTree, tick 0.125 s frames and compare what HasInterval reported.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "CodeBase/Logic/General/Systems/Timeouts/TimeIntervalSystem.h"
#include "engine/core/Engine.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {
namespace {

// A stand-in for the tree tick: subscribed before the system, so it runs first in every frame.
class TimeIntervalSystemTest : public ::testing::Test {
protected:
    // The two steps must keep this order. With the system created first, an interval registered in
    // a frame would not lose that frame's time and would be seen one frame longer.
    TimeIntervalSystemTest() {
        tree = engine::Observable::EveryUpdate().Subscribe([this](std::int64_t) {
            ++frame;
            if (onTree) {
                onTree(frame);
            }
        });
        system = std::make_unique<TimeIntervalSystem>();
    }
    ~TimeIntervalSystemTest() override { system->Dispose(); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(0.125);
        }
    }

    engine::Engine engine;
    engine::DisposablePtr tree;
    std::unique_ptr<TimeIntervalSystem> system;
    std::function<void(int frame)> onTree;
    int frame = 0;
    engine::Ref<engine::SceneObject> actor = engine::SceneObject::Create("Actor");
    engine::Ref<engine::SceneObject> other = engine::SceneObject::Create("Other");
};

TEST_F(TimeIntervalSystemTest,
       ACountdownRegisteredInATreeTickIsSeenUntilTheFrameWhereTheDeltasReachIt) {
    struct Case {
        float seconds;
        int laterFramesSeen;  // tree ticks after the registration frame that still see it
    };
    // A 0.5 s interval loses 0.125 s at the end of its registration frame and is used up at the
    // end of the fourth, so three later ticks see it. For 0.2 s the second frame brings the sum to
    // 0.25, which leaves one. Zero and negative lengths still last until the end of the
    // registration frame.
    for (const Case c :
         {Case{0.5f, 3}, Case{0.2f, 1}, Case{0.125f, 0}, Case{0.0f, 0}, Case{-1.0f, 0}}) {
        std::vector<bool> seen;
        // The frame counter runs on across the cases, and the callback receives it already
        // incremented.
        const int registration = frame + 1;
        onTree = [&](int now) {
            if (now == registration) {
                system->Register(actor, "Attack", c.seconds);
            }
            seen.push_back(system->HasInterval(actor, "Attack"));
        };
        // Six frames outlast the longest case, so no interval is left over for the next one.
        Tick(6);
        std::vector<bool> expected(6, false);
        for (int i = 0; i <= c.laterFramesSeen; ++i) {
            expected[static_cast<std::size_t>(i)] = true;  // the registration frame sees it too
        }
        EXPECT_EQ(seen, expected) << c.seconds << " s";
    }
}

TEST_F(TimeIntervalSystemTest, CountdownsAreIndependentPerRegistrationObjectAndId) {
    onTree = [&](int now) {
        if (now == 1) {
            system->Register(actor, "Jump", 0.25f);
            // Neither replaces nor extends the first: both count side by side, leaving 0.125 s and
            // 0.375 s after this frame.
            system->Register(actor, "Jump", 0.5f);
            system->Register(other, "Leap", 0.25f);
        }
    };
    Tick();
    EXPECT_TRUE(system->HasInterval(actor, "Jump"));
    EXPECT_FALSE(system->HasInterval(other, "Jump"));
    EXPECT_FALSE(system->HasInterval(actor, "jump")) << "ids compare exactly";
    EXPECT_TRUE(system->HasInterval(other, "Leap"));
    Tick();  // the 0.25 s ones run out
    EXPECT_TRUE(system->HasInterval(actor, "Jump")) << "until the later of the two runs out";
    EXPECT_FALSE(system->HasInterval(other, "Leap"));
    Tick(2);
    EXPECT_FALSE(system->HasInterval(actor, "Jump"));
}

TEST_F(TimeIntervalSystemTest, NothingCountsAfterDispose) {
    system->Register(actor, "Attack", 0.125f);
    system->Dispose();
    // Three frames are 0.375 s, three times the interval. Dispose stops the counting but does not
    // remove what is registered.
    Tick(3);
    EXPECT_TRUE(system->HasInterval(actor, "Attack"));
}

}  // namespace
}  // namespace CodeBase
