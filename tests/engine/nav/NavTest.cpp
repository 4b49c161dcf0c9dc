/*
 * Runs the navigation mesh and its agents together in small scenes: sources are added, the mesh is
 * built from them, and agents are then asked to move. Floor and Agent create the scene objects,
 * and SetNextPosition moves the agent's transform at once, so positions can be checked before the
 * next Engine::Tick. The tick matters for changed sources, which the mesh takes in on a later
 * frame unless Build is called. LogCapture records what is reported, so the tests also fix how
 * often a problem is logged. Each case has its own Engine, constructed before the mesh or any
 * object is used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The surface stops about agentRadius plus one ledge cell short of a block's side.
constexpr float kEdgeInset = 0.4f;

// Makes a block whose walkable top lies at center.y + size.y / 2, since the scale sets the full
// extent of the box. The returned pointer is for later changes only; callers here don't delete it.
SceneObject* Floor(const char* name, Vector3 center, Vector3 size) {
    SceneObject* block = SceneObject::Create(name);
    block->GetTransform()->SetPosition(center);
    block->GetTransform()->SetLocalScale(size);
    block->AddComponent<NavMeshSource>();
    return block;
}

// The transform is placed before the component is added, so the agent starts out at this position
// and not at the origin.
NavigationAgent* Agent(Vector3 at, const char* name = "Agent") {
    SceneObject* actor = SceneObject::Create(name);
    actor->GetTransform()->SetPosition(at);
    return actor->AddComponent<NavigationAgent>();
}

// Reads the transform and not NextPosition, so the tests see where the object really stands.
Vector3 PositionOf(const NavigationAgent* agent) {
    return agent->GetTransform()->Position();
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

// Two 5 x 5 blocks with their tops at y = 0 and a gap of one unit between x = -0.5 and 0.5.
class TwoBlocks : public ::testing::Test {
protected:
    // The blocks span x from -5.5 to -0.5 and from 0.5 to 5.5, and z from -2.5 to 2.5. Their
    // centers lie half a height below 0, which puts the tops at y = 0.
    void SetUp() override {
        left = Floor("Left", {-3.0f, -0.5f, 0.0f}, {5.0f, 1.0f, 5.0f});
        right = Floor("Right", {3.0f, -0.5f, 0.0f}, {5.0f, 1.0f, 5.0f});
    }

    // The engine is declared first, so it exists before the log capture and the blocks and is
    // destroyed last. The block pointers don't own their objects.
    Engine engine;
    LogCapture log;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
};

TEST_F(TwoBlocks, AnAgentStopsAtTheEdgeOfAGap) {
    NavigationAgent* agent = Agent({-2.0f, 0.0f, 0.0f});
    for (int frame = 0; frame < 40; ++frame) {
        // Each step also asks for some z, so the agent keeps being pushed along the edge as well
        // as against it. Unhindered, it would reach x = -0.5 with the sixth step.
        agent->SetNextPosition(agent->NextPosition() + Vector3(0.25f, 0.0f, 0.1f));
        EXPECT_LT(PositionOf(agent).x, -0.5f) << "frame " << frame;
        engine.Tick(kFrame);
    }
    const Vector3 stopped = PositionOf(agent);
    // The edge of the surface is expected near -0.9, with some room because it follows the cell
    // grid.
    EXPECT_NEAR(stopped.x, -0.5f - kEdgeInset, 0.15f);
    EXPECT_NEAR(stopped.y, 0.0f, 1e-3f);
    EXPECT_TRUE(agent->IsOnNavMesh());

    // One long step over the gap, aimed at a point of the other block, stops there too.
    NavigationAgent* jumper = Agent({-2.0f, 0.0f, 1.0f}, "Jumper");
    // The target lies on walkable ground, so the end point alone doesn't show that the way is
    // blocked. The move has to follow the surface, not jump to the nearest point of the target.
    jumper->SetNextPosition({3.0f, 0.0f, 1.0f});
    EXPECT_NEAR(PositionOf(jumper).x, -0.5f - kEdgeInset, 0.15f);
    EXPECT_NEAR(PositionOf(jumper).z, 1.0f, 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(TwoBlocks, QueriesAnswerOnTheSurface) {
    NavMesh& mesh = NavMesh::Instance();
    NavMeshHit hit;
    ASSERT_TRUE(mesh.SamplePosition({-3.0f, 0.8f, 1.0f}, 1.0f, hit));
    ExpectNear(hit.position, {-3.0f, 0.0f, 1.0f}, 1e-3f);
    EXPECT_NEAR(hit.distance, 0.8f, 1e-3f);
    // The nearest surface is about 0.9 away on both sides: a radius of 0.5 misses it and 1.5 finds
    // it. Either side may win, hence the absolute value below.
    EXPECT_FALSE(mesh.SamplePosition({0.0f, 0.0f, 0.0f}, 0.5f, hit)) << "the middle of the gap";
    ASSERT_TRUE(mesh.SamplePosition({0.0f, 0.0f, 0.0f}, 1.5f, hit));
    EXPECT_NEAR(std::abs(hit.position.x), 0.5f + kEdgeInset, 0.15f);

    // A true result means that the ray was stopped by an edge, and hit then tells where. The
    // distance is measured from the start at x = -3.
    EXPECT_TRUE(mesh.Raycast({-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.position.x, -0.5f - kEdgeInset, 0.15f);
    EXPECT_NEAR(hit.distance, hit.position.x + 3.0f, 1e-3f);
    // False means that the way to the end point is free.
    EXPECT_FALSE(mesh.Raycast({-3.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 1.5f}, hit));

    Vector3 result;
    // The start floats 0.3 above the floor and the target lies beyond the block's end at 5.5. The
    // result is put on the surface and held at about 5.1.
    ASSERT_TRUE(mesh.MoveAlongSurface({2.0f, 0.3f, 0.0f}, {9.0f, 0.3f, 0.0f}, result));
    ExpectNear(result, {5.5f - kEdgeInset, 0.0f, 0.0f}, 0.15f);
    EXPECT_FALSE(mesh.MoveAlongSurface({20.0f, 0.0f, 0.0f}, {21.0f, 0.0f, 0.0f}, result));
    // On failure the result is the start point, not the target, so a caller that ignores the
    // return value stays where it was.
    ExpectNear(result, {20.0f, 0.0f, 0.0f}, 1e-6f);
}

TEST_F(TwoBlocks, SwitchedOffTheAgentLeavesItsTransformAndTakesOverFromItWhenOn) {
    NavigationAgent* agent = Agent({-2.0f, 0.0f, 0.0f});
    agent->SetNextPosition({-1.8f, 0.0f, 0.0f});
    ASSERT_TRUE(agent->IsOnNavMesh());

    // A jump over the gap, made by moving the transform while the agent is off.
    agent->SetEnabled(false);
    // While the agent is off this call must not touch the transform, which stays at -1.8.
    agent->SetNextPosition({-1.5f, 0.0f, 0.0f});
    ExpectNear(PositionOf(agent), {-1.8f, 0.0f, 0.0f}, 1e-4f);
    agent->GetTransform()->SetPosition({2.0f, 0.6f, 0.0f});
    engine.Tick(kFrame);
    EXPECT_FALSE(agent->IsOnNavMesh());
    // A tick must not pull the object down to the floor either; it keeps its height of 0.6.
    ExpectNear(PositionOf(agent), {2.0f, 0.6f, 0.0f}, 1e-6f);

    agent->SetEnabled(true);
    // Going on from its old place at x = -1.8, the agent would be stopped by the gap. Reaching 2.5
    // shows that it started from the transform, and the height drops from 0.6 to the floor.
    agent->SetNextPosition({2.5f, 0.6f, 0.0f});
    ExpectNear(PositionOf(agent), {2.5f, 0.0f, 0.0f}, 1e-3f);
    EXPECT_TRUE(agent->IsOnNavMesh());

    // Moved by someone else while on: the next move starts from there too.
    agent->GetTransform()->SetPosition({-3.0f, 0.0f, 0.0f});
    // From its former place at x = 2.5 the agent would have been held at the gap, so arriving at
    // -3.5 proves that the moved transform was picked up.
    agent->SetNextPosition({-3.5f, 0.0f, 0.0f});
    ExpectNear(PositionOf(agent), {-3.5f, 0.0f, 0.0f}, 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Switched on far from the mesh: off the mesh with one warning, moving straight until a next
    // position comes near the mesh again.
    agent->SetEnabled(false);
    agent->GetTransform()->SetPosition({20.0f, 0.0f, 20.0f});
    agent->SetEnabled(true);
    EXPECT_FALSE(agent->IsOnNavMesh());
    agent->SetNextPosition({21.0f, 0.5f, 20.0f});
    ExpectNear(PositionOf(agent), {21.0f, 0.5f, 20.0f}, 1e-6f);
    agent->SetNextPosition({22.0f, 0.5f, 20.0f});
    // Two moves off the mesh still give a single warning, so an agent left outside doesn't fill
    // the log.
    EXPECT_EQ(log.Count(LogLevel::Warning, "off the mesh"), 1);
    agent->SetNextPosition({2.0f, 0.5f, 1.0f});
    ExpectNear(PositionOf(agent), {2.0f, 0.0f, 1.0f}, 1e-3f);
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(TwoBlocks, RebuildsWhenSourcesComeAndGo) {
    NavMesh& mesh = NavMesh::Instance();
    NavigationAgent* agent = Agent({-2.0f, 0.0f, 0.0f});
    agent->SetNextPosition({3.0f, 0.0f, 0.0f});
    EXPECT_LT(PositionOf(agent).x, -0.5f);

    // A bridge over the gap counts from the next frame on (or at once with Build()).
    SceneObject* bridge = Floor("Bridge", {0.0f, -0.5f, 0.0f}, {2.0f, 1.0f, 5.0f});
    agent->SetNextPosition({3.0f, 0.0f, 0.0f});
    EXPECT_LT(PositionOf(agent).x, -0.5f) << "the mesh of this frame is already built";
    engine.Tick(kFrame);
    agent->SetNextPosition({3.0f, 0.0f, 0.0f});
    ExpectNear(PositionOf(agent), {3.0f, 0.0f, 0.0f}, 1e-3f);

    // Deactivating the object takes its source away. Build applies that at once, without the tick
    // that the bridge needed above.
    bridge->SetActive(false);
    const int generation = mesh.Generation();
    ASSERT_TRUE(mesh.Build());
    // A rising generation number is how a new mesh can be told from the one before.
    EXPECT_GT(mesh.Generation(), generation);
    NavMeshHit hit;
    EXPECT_FALSE(mesh.SamplePosition({0.0f, 0.0f, 0.0f}, 0.5f, hit));
    EXPECT_TRUE(agent->IsOnNavMesh()) << "the agent finds its place on the new mesh";
    agent->SetNextPosition({-3.0f, 0.0f, 0.0f});
    // The agent was left at x = 3 on the right block, so this time it is the far side of the gap
    // that stops it.
    EXPECT_NEAR(PositionOf(agent).x, 0.5f + kEdgeInset, 0.15f);

    // No sources left: no mesh, and agents move straight.
    left->SetActive(false);
    // One block is deactivated and the other destroyed, so both ways of losing a source are
    // covered. With the bridge already inactive, none is left after the tick.
    Object::Destroy(right);
    engine.Tick(kFrame);
    EXPECT_EQ(mesh.SourceCount(), 0);
    agent->SetNextPosition({-3.0f, 1.0f, 0.0f});
    ExpectNear(PositionOf(agent), {-3.0f, 1.0f, 0.0f}, 1e-6f);
    EXPECT_FALSE(agent->IsOnNavMesh());
    // Running out of sources is a normal state and must not be logged as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(NavMeshTest, WithoutSourcesAgentsMoveStraightWithOneWarning) {
    Engine engine;
    LogCapture log;
    NavigationAgent* first = Agent({0.0f, 0.0f, 0.0f}, "First");
    NavigationAgent* second = Agent({5.0f, 0.0f, 0.0f}, "Second");
    // Without a surface there is nothing to stand above, so the offset must not change the height,
    // as the exact y values below show.
    first->baseOffset = 0.5f;
    for (int frame = 1; frame <= 5; ++frame) {
        const auto f = static_cast<float>(frame);
        first->SetNextPosition({f, 0.25f * f, -f});
        second->SetNextPosition({5.0f + f, 0.0f, 2.0f * f});
        ExpectNear(PositionOf(first), {f, 0.25f * f, -f}, 1e-6f);
        ExpectNear(PositionOf(second), {5.0f + f, 0.0f, 2.0f * f}, 1e-6f);
        EXPECT_FALSE(first->IsOnNavMesh());
        engine.Tick(kFrame);
    }
    // Warp reports that it found no mesh but still moves the agent to the given point.
    EXPECT_FALSE(first->Warp({-4.0f, 0.0f, 0.0f}));
    ExpectNear(PositionOf(first), {-4.0f, 0.0f, 0.0f}, 1e-6f);
    // Two agents over five frames and a warp share one warning between them.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no navigation mesh"), 1);
    EXPECT_EQ(NavMesh::Instance().Agents().size(), 2u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values that aren't finite are refused before anything moves, which is why the position is
    // still the one from the warp.
    EXPECT_THROW(first->SetNextPosition({nan, 0.0f, 0.0f}), ArgumentException);
    EXPECT_THROW(first->Warp({0.0f, std::numeric_limits<float>::infinity(), 0.0f}), ArgumentException);
    ExpectNear(PositionOf(first), {-4.0f, 0.0f, 0.0f}, 1e-6f);
    // A disabled agent leaves the list of agents, so the list holds just the ones that are
    // switched on.
    second->SetEnabled(false);
    EXPECT_EQ(NavMesh::Instance().Agents().size(), 1u);
}

TEST(NavMeshTest, AgentsKeepToTheSurfaceHeight) {
    // The height asked for in targetY should have no effect: the agent ends at top + baseOffset
    // each time.
    struct Case {
        float top;
        float targetY;
        float baseOffset;
        float tolerance;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 1e-4f},    {1.25f, 5.0f, 0.0f, 1e-4f},  // aimed high above the floor
        {1.25f, -3.0f, 0.0f, 1e-4f},                               // and far below it
        {-2.0f, -2.0f, 0.75f, 1e-4f},  // the transform stands baseOffset above the surface
        {0.33f, 0.33f, 0.0f, 0.05f},   // a top between cell heights: within one cell height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("top " + std::to_string(c.top) + ", baseOffset " +
                     std::to_string(c.baseOffset));
        Engine engine;
        LogCapture log;
        // The block is 2 high, so its center lies 1 below the wanted top.
        Floor("Block", {0.0f, c.top - 1.0f, 0.0f}, {8.0f, 2.0f, 8.0f});
        NavigationAgent* agent = Agent({0.0f, c.top + c.baseOffset, 0.0f});
        agent->baseOffset = c.baseOffset;
        for (int frame = 0; frame < 24; ++frame) {
            // The targets circle the origin at a radius of 2.5, well inside the block's half width
            // of 4. No edge interferes, so x and z must be reached exactly.
            const float angle = static_cast<float>(frame) * 0.5f;
            const Vector3 target(2.5f * std::cos(angle), c.targetY, 2.5f * std::sin(angle));
            agent->SetNextPosition(target);
            const Vector3 at = PositionOf(agent);
            EXPECT_NEAR(at.y, c.top + c.baseOffset, c.tolerance) << "frame " << frame;
            EXPECT_NEAR(at.x, target.x, 1e-3f);
            EXPECT_NEAR(at.z, target.z, 1e-3f);
            // NextPosition reads back the corrected position with the surface height in it, not
            // the target that was passed in.
            EXPECT_EQ(agent->NextPosition(), at);
            engine.Tick(kFrame);
        }
        // Ordinary walking must log nothing at any level.
        EXPECT_EQ(log.Entries().size(), 0u);
    }
}

TEST(NavMeshTest, EverySourceShapeGivesAWalkableTop) {
    const std::vector<Vector3> quad = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
    // Seen from above, with x to the right and z upward, corners 0, 1, 2 run clockwise. That
    // winding makes a face point up.
    const std::vector<int> clockwiseFromAbove = {0, 1, 2, 0, 2, 3};
    struct Case {
        const char* name;
        std::function<void(NavMesh&)> add;
    };
    // Each shape puts its top at y = 0, so one query fits them all. A mirroring matrix or a
    // negative size reverses the winding of the triangles, and unless that is made good the top
    // would face down and not be walkable.
    const Case cases[] = {
        {"box",
         [](NavMesh& m) {
             m.AddBox(Matrix4x4::Identity(), {0, -0.5f, 0}, {4, 1, 4});
         }},
        {"mirrored box",
         [](NavMesh& m) {
             m.AddBox(Matrix4x4::Scale({-1, 1, 1}), {0, -0.5f, 0}, {4, 1, 4});
         }},
        {"box of negative size",
         [](NavMesh& m) {
             m.AddBox(Matrix4x4::Identity(), {0, -0.5f, 0}, {-4, 1, 4});
         }},
        {"turned and moved box",
         [](NavMesh& m) {
             // A unit box scaled to a height of 2 and moved down by 1 has its top at 0 again; the
             // turn about y doesn't change that.
             m.AddBox(Matrix4x4::TRS({0, -1, 0}, Quaternion::Euler(0, 30, 0), {4, 2, 4}), {},
                      {1, 1, 1});
         }},
        {"quad", [&](NavMesh& m) { m.AddMesh(Matrix4x4::Identity(), quad, clockwiseFromAbove); }},
        {"mirrored quad",
         [&](NavMesh& m) {
             m.AddMesh(Matrix4x4::Scale({1, 1, -1}), quad, clockwiseFromAbove);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        LogCapture log;
        NavMesh& mesh = NavMesh::Instance();
        c.add(mesh);
        ASSERT_TRUE(mesh.Build()) << (log.Entries().empty() ? "" : log.Entries().front().message);
        NavMeshHit hit;
        // The point is off center with different signs in x and z, so a result with swapped or
        // mirrored axes would show.
        ASSERT_TRUE(mesh.SamplePosition({0.5f, 0.5f, -0.5f}, 1.0f, hit));
        ExpectNear(hit.position, {0.5f, 0.0f, -0.5f}, 1e-3f);
    }

    // The other winding faces down: nothing to walk on.
    Engine engine;
    LogCapture log;
    NavMesh& mesh = NavMesh::Instance();
    // The last two corners of each triangle are swapped, which turns both faces downward.
    mesh.AddMesh(Matrix4x4::Identity(), quad, std::vector<int>{0, 2, 1, 0, 3, 2}, "Ceiling");
    EXPECT_FALSE(mesh.Build());
    EXPECT_EQ(log.Count(LogLevel::Error, "no walkable surface"), 1);
}

TEST(NavMeshTest, BadSettingsAndSourcesAreReported) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::function<void(NavMeshSettings&)> change;
        const char* message;
    };
    // Most rows name the bad field and its value. The others fail through the size of the block: 5
    // units at a cell size of 0.001 make 5000 cells, over the limit of 4096, and a radius of 3
    // eats up the whole top, which is only 2.5 from center to edge.
    const Case cases[] = {
        {[](NavMeshSettings& s) { s.cellSize = 0.0f; }, "cellSize is 0"},
        {[](NavMeshSettings& s) { s.cellHeight = -1.0f; }, "cellHeight is -1"},
        {[=](NavMeshSettings& s) { s.agentRadius = nan; }, "agentRadius is nan"},
        {[](NavMeshSettings& s) { s.agentHeight = 0.1f; }, "agentHeight is 0.1"},
        {[](NavMeshSettings& s) { s.maxClimb = -0.5f; }, "maxClimb is -0.5"},
        {[](NavMeshSettings& s) { s.maxSlope = 90.0f; }, "maxSlope is 90"},
        {[](NavMeshSettings& s) { s.cellSize = 0.001f; }, "more than 4096 cells"},
        {[](NavMeshSettings& s) { s.agentHeight = 1e9f; }, "at most 8191 cell heights"},
        {[](NavMeshSettings& s) { s.agentRadius = 3.0f; }, "no walkable surface"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Engine engine;
        LogCapture log;
        NavMesh& mesh = NavMesh::Instance();
        NavMeshSettings settings;
        c.change(settings);
        // The settings go in before the block and the agent exist, so the first build already uses
        // them.
        mesh.SetSettings(settings);
        Floor("Block", {0.0f, -0.5f, 0.0f}, {5.0f, 1.0f, 5.0f});
        NavigationAgent* agent = Agent({0.0f, 0.0f, 0.0f});
        for (int frame = 0; frame < 3; ++frame) {
            agent->SetNextPosition({9.0f, 0.0f, 0.0f});
            engine.Tick(kFrame);
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a failed build is not retried every frame";
        // The first count shows that there is one error in all, and this one that it is the
        // expected error.
        EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1)
            << (log.Entries().empty() ? "" : log.Entries()[0].message);
        EXPECT_FALSE(mesh.HasMesh());
        ExpectNear(PositionOf(agent), {9.0f, 0.0f, 0.0f}, 1e-6f);  // no mesh: straight moves

        // Changing the settings allows a new build after a failure. The following move triggers it
        // without a tick.
        mesh.SetSettings({});
        agent->SetNextPosition({9.0f, 0.0f, 0.0f});
        EXPECT_TRUE(mesh.HasMesh()) << "good settings build again";
    }

    Engine engine;
    LogCapture log;
    NavMesh& mesh = NavMesh::Instance();
    const std::vector<Vector3> triangle = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // Three sources are refused in turn: index 7 with only three vertices, two indices that make
    // no whole triangle, and a matrix holding NaN. The returned id of 0 marks the failure.
    EXPECT_EQ(mesh.AddMesh(Matrix4x4::Identity(), triangle, std::vector<int>{0, 1, 7}, "Ramp"), 0u);
    EXPECT_EQ(mesh.AddMesh(Matrix4x4::Identity(), triangle, std::vector<int>{0, 1}, "Ramp"), 0u);
    EXPECT_EQ(mesh.AddMesh(Matrix4x4::Translate({nan, 0, 0}), triangle, std::vector<int>{0, 1, 2},
                           "Ramp"),
              0u);
    // A refused source must leave nothing behind, or a later build would run into the same bad
    // data.
    EXPECT_EQ(mesh.SourceCount(), 0);
    // Each error carries the name passed to AddMesh, so the faulty source can be found in a large
    // scene.
    EXPECT_EQ(log.Count(LogLevel::Error, "source 'Ramp'"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "index 7"), 1);
}

}  // namespace
}  // namespace engine
