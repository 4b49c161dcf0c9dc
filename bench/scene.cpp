// Scene benchmarks:
// - a frame that instantiates a 20-object template (the copy starts in that frame and is
//   destroyed at its end), as a spawner does;
// - objects made and destroyed before they start while N other components wait to start (every
//   one comes and goes through the queue of components waiting to start). Goal: the cost per
//   object does not grow with N.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

// Times copying a template tree whose root component refers to objects inside that tree. The
// component lists its fields in Reflect, and the template is built detached, before the loop.
// Copies gather in a list and are destroyed in batches with the clock stopped, which bounds the
// scene's size and leaves destruction out of the result.
class BenchView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<BenchView>& type) {
        type.Field("speed", &BenchView::speed).Field("targets", &BenchView::targets);
    }
    float speed = 1.0f;
    std::vector<engine::Ref<engine::Transform>> targets;
};
ENGINE_REGISTER_COMPONENT(BenchView)

// A root with a view component referring to its 19 descendants (a tree four levels deep).
std::unique_ptr<engine::SceneObject> MakeTemplate() {
    auto root = engine::SceneObject::CreateDetached("Root");
    auto* view = root->AddComponent<BenchView>();
    std::vector<engine::SceneObject*> level{root.get()};
    int made = 1;
    while (made < 20) {
        std::vector<engine::SceneObject*> next;
        for (engine::SceneObject* parent : level) {
            for (int i = 0; i < 3 && made < 20; ++i, ++made) {
                engine::SceneObject* child =
                    parent->AddChild(engine::SceneObject::CreateDetached("Child"));
                view->targets.emplace_back(child->GetTransform());
                next.push_back(child);
            }
        }
        level = next;
    }
    return root;
}

constexpr double kFrame = 1.0 / 60.0;

void BM_FrameInstantiating20ObjectTemplate(benchmark::State& state) {
    engine::Engine engine;
    auto tmpl = MakeTemplate();
    for (auto _ : state) {
        engine::SceneObject* copy = engine::Object::Instantiate(*tmpl);
        engine::Object::Destroy(copy);
        engine.Tick(kFrame);
    }
}
BENCHMARK(BM_FrameInstantiating20ObjectTemplate)->Unit(benchmark::kMicrosecond);

// 256 objects made and destroyed before they start, in a frame in which N other components wait
// to start. Timed: the 256 made and destroyed; the N, made before and started by the frame, are
// not.
void BM_DestroyingBeforeTheStartWhileNWait(benchmark::State& state) {
    constexpr int kShots = 256;
    const auto waiting = static_cast<int>(state.range(0));
    engine::Engine engine;
    auto& scenes = engine::SceneManager::Instance();
    std::vector<engine::SceneObject*> shots(kShots);
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneObject* holder = engine::SceneObject::Create("Waiting");
        for (int i = 0; i < waiting; ++i) {
            holder->AddComponent<BenchView>();
        }
        state.ResumeTiming();
        for (engine::SceneObject*& shot : shots) {
            shot = engine::SceneObject::Create("Shot");
            shot->AddComponent<BenchView>();
        }
        for (engine::SceneObject* shot : shots) {
            scenes.DestroyImmediate(shot);
        }
        state.PauseTiming();
        engine.Tick(kFrame);
        scenes.DestroyImmediate(holder);
        state.ResumeTiming();
    }
    state.counters["per_object"] = benchmark::Counter(
        kShots, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyingBeforeTheStartWhileNWait)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(300)  // the untimed part of an iteration grows with N
    ->Unit(benchmark::kMicrosecond);

}  // namespace
