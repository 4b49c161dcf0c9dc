// Navigation on a 30 x 30 floor of 5 x 5 blocks: one frame of next positions for 100 agents that
// walk small circles (those near the border press against the mesh's edge), and a full rebuild.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

using engine::NavigationAgent;
using engine::SceneObject;
using engine::Vector3;

// Times agents asking for their next positions on a navigation mesh, and the building of that
// mesh. Both benchmarks create an engine and then the floor, whose blocks carry the sources the
// mesh is made from. The agent benchmark builds the mesh once, before its loop; the other builds
// it in every pass.
constexpr int kAgents = 100;

void MakeFloor() {
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            SceneObject* block = SceneObject::Create("Floor");
            // Centres run from -12.5 to 12.5 in steps of 5, so the blocks cover -15 to 15 without
            // gaps, and their tops lie at y = 0, where the agents stand.
            block->GetTransform()->SetPosition({-12.5f + 5.0f * static_cast<float>(i), -0.5f,
                                                -12.5f + 5.0f * static_cast<float>(j)});
            block->GetTransform()->SetLocalScale({5.0f, 1.0f, 5.0f});
            block->AddComponent<engine::NavMeshSource>();
        }
    }
}

void BM_NextPosition100Agents(benchmark::State& state) {
    engine::Engine engine;
    engine::LogCapture log;
    MakeFloor();
    std::vector<NavigationAgent*> agents;
    std::vector<Vector3> centres;
    for (int i = 0; i < kAgents; ++i) {
        // Ten columns by ten rows: agent 37 is in column 7, row 3, at about (7.7, 0, -4.7). The
        // outer centres are at -14 and 13.9, so circles of radius 1 reach the border.
        const Vector3 centre(-14.0f + 3.1f * static_cast<float>(i % 10), 0.0f,
                             -14.0f + 3.1f * static_cast<float>(i / 10));
        SceneObject* actor = SceneObject::Create("Agent");
        actor->GetTransform()->SetPosition(centre);
        agents.push_back(actor->AddComponent<NavigationAgent>());
        centres.push_back(centre);
    }
    engine::NavMesh::Instance().Build();
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.08f;  // about 5 units per second at 60 frames per second
        for (int i = 0; i < kAgents; ++i) {
            // The index shifts each agent's phase by one radian, so they don't all move the same
            // way at once.
            const float a = angle + static_cast<float>(i);
            const auto index = static_cast<std::size_t>(i);
            agents[index]->SetNextPosition(centres[index] +
                                           Vector3(std::cos(a), 0.0f, std::sin(a)));
        }
        benchmark::DoNotOptimize(agents.front()->NextPosition());
    }
    // Anything logged since before the floor was made turns the result into an error, so a run
    // with complaints can't pass for a fast one.
    if (!log.Entries().empty()) {
        state.SkipWithError(log.Entries().front().message.c_str());
    }
}
BENCHMARK(BM_NextPosition100Agents)->Unit(benchmark::kMicrosecond);

void BM_Build30x30(benchmark::State& state) {
    engine::Engine engine;
    MakeFloor();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::NavMesh::Instance().Build());
    }
}
BENCHMARK(BM_Build30x30)->Unit(benchmark::kMillisecond);

}  // namespace
