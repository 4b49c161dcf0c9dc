// Scene benchmarks: instantiating a template.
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
    // Builds level by level, three children to a parent: 1, 3 and 9 objects make 13, and the
    // fourth level stops at 7 to reach 20.
    while (made < 20) {
        std::vector<engine::SceneObject*> next;
        for (engine::SceneObject* parent : level) {
            for (int i = 0; i < 3 && made < 20; ++i, ++made) {
                engine::SceneObject* child = parent->AddChild(engine::SceneObject::CreateDetached("Child"));
                view->targets.emplace_back(child->GetTransform());
                next.push_back(child);
            }
        }
        level = next;
    }
    return root;
}

void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
    engine::Engine engine;
    auto tmpl = MakeTemplate();
    auto& scenes = engine::SceneManager::Instance();
    std::vector<engine::SceneObject*> copies;
    copies.reserve(1024);
    for (auto _ : state) {
        copies.push_back(engine::Object::Instantiate(*tmpl));
        // Emptying the list exactly when it is full means that push_back never has to reallocate
        // in the timed part.
        if (copies.size() == copies.capacity()) {
            state.PauseTiming();
            for (engine::SceneObject* copy : copies) {
                scenes.DestroyImmediate(copy);
            }
            copies.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
