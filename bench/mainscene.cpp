// Main scene costs: one frame of the level blocks' bobbing over a 24 x 24 grid of blocks (with
// the heap allocations of a frame, which should be none once every block is set up), and one
// whole frame of scene "Main" on the shipped content during the first wave, its enemy chasing
// the hero.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/BlockTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic/General/Installers/GameInstaller.h"
#include "CodeBase/Logic/Scenes/Main/MainScene.h"
#include "CodeBase/Logic/Scenes/Main/Systems/BlockAnimationSystem.h"
#include "CodeBase/UI/General/Windows/Start/StartWindowMediator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/ecs/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace {
// Counts calls to the global operator new across the whole program. It is atomic because any
// thread may allocate.
std::atomic<long> g_allocations{0};
}  // namespace

// GCC takes the malloc and free inside these replacements for a mismatched pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Relaxed order is enough: only the total matters, and it orders no other data. Array new is
    // counted as well, since its default form calls this operator.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, but operator new must return a real pointer, so a
    // size of 0 asks for 1.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form has to be replaced along with the plain one, so that memory from malloc goes back
// to free whichever of them the compiler picks.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace CodeBase;

constexpr double kFrame = 1.0 / 60.0;

class BenchEcs final : public IEcsService {
public:
    int AddEntity() override { return _world.NewEntity(); }
    void DelEntity(int entity) override { _world.DelEntity(entity); }
    engine::PackedEntity PackEntity(int entity) override { return _world.PackEntity(entity); }
    // Turns a stale or unknown packed entity into an exception, where TryUnpackEntity reports it
    // by returning false.
    int UnpackEntity(engine::PackedEntity packedEntity) override {
        int entity = -1;
        if (!_world.TryUnpackEntity(packedEntity, entity)) {
            throw std::invalid_argument("Entity not found");
        }
        return entity;
    }
    bool TryUnpackEntity(engine::PackedEntity packedEntity, int& entity) override {
        return _world.TryUnpackEntity(packedEntity, entity);
    }
    engine::World& CurrentWorld() override { return _world; }

private:
    engine::World _world;
};

void BM_BlockBobbing(benchmark::State& state) {
    engine::Engine engine;
    auto ecs = std::make_shared<BenchEcs>();
    BlockAnimationSystem system(ecs);
    // 576 blocks, two units apart.
    for (int x = 0; x < 24; ++x) {
        for (int z = 0; z < 24; ++z) {
            engine::SceneObject* block = engine::SceneObject::Create("Block");
            block->GetTransform()->SetPosition(
                {static_cast<float>(x) * 2.0f, -0.2f, static_cast<float>(z) * 2.0f});
            const int entity = ecs->AddEntity();
            ecs->GetPool<BlockTag>()->Add(entity);
            ecs->GetPool<TransformComponent>()->Add(entity) =
                TransformComponent(block->GetTransform());
        }
    }
    engine.Tick(kFrame);  // every block is set up
    engine.Tick(kFrame);
    // Read after the two set-up ticks, so what the blocks allocate on their first frame is not
    // charged to the timed ones.
    const long before = g_allocations.load();
    for (auto _ : state) {
        engine.Tick(kFrame);
    }
    // 576 allocations in every frame would mean one per block; 0 means that the loop left the heap
    // alone.
    state.counters["allocations/frame"] = static_cast<double>(g_allocations.load() - before) /
                                          static_cast<double>(state.iterations());
    // Disposed while the world and the engine it works with still exist.
    system.Dispose();
}
BENCHMARK(BM_BlockBobbing);

void BM_MainSceneFrame(benchmark::State& state) {
    engine::EngineSettings settings;
    settings.screenWidth = 1920;
    settings.screenHeight = 1080;
    settings.isEditor = false;
    engine::Engine engine(settings);
    engine::LogCapture quiet;
    // The content is loaded before the bindings are installed and the scene is built.
    engine::AssetCatalogue::Instance().LoadCatalogue(std::filesystem::path(BONEFALL_SOURCE_DIR) /
                                                     "content");
    std::shared_ptr<engine::Container> project = engine::Container::Create();
    GameInstaller().InstallBindings(*project);
    project->Start();
    auto& scenes = engine::SceneManager::Instance();
    scenes.RegisterScene("Main", [&](engine::Scene& scene) { MainScene::Build(scene, project); });
    // Somewhere to go at the end, so that Main can be unloaded.
    scenes.RegisterScene("Empty", [](engine::Scene&) {});
    scenes.LoadScene("Main");
    engine::Button* play = nullptr;
    // The start window is not there at once, so this ticks until its button turns up and gives up
    // after 120 frames, two seconds of game time.
    for (int frame = 0; frame < 120 && play == nullptr; ++frame) {
        engine.Tick(kFrame);
        for (const auto& root : scenes.ActiveScene().RootObjects()) {
            if (auto* mediator = root->GetComponentInChildren<StartWindowMediator>()) {
                play = mediator->PlayButton().Get();
            }
        }
    }
    if (play == nullptr) {
        state.SkipWithError("the start window did not open");
        return;
    }
    // Starts the game the way a player does, through the button's own click event.
    play->OnClick().Invoke();
    // 660 frames are 11 seconds of game time.
    for (int frame = 0; frame < 660; ++frame) {  // into the first wave: its enemy is placed
        engine.Tick(kFrame);
    }
    IEcsService& ecs = *project->Resolve<IEcsService>();
    // Without exactly one hero the frames below would time a scene in some other state, so the run
    // is reported as an error.
    if (ecs.GetFilter<HeroTag>().End()->GetEntitiesCount() != 1) {
        state.SkipWithError("no hero");
        return;
    }
    for (auto _ : state) {
        engine.Tick(kFrame);
    }
    // Main is left first and the engine ticked once more, so the scene built on the project
    // container is replaced before that container is disposed.
    scenes.LoadScene("Empty");
    engine.Tick(kFrame);
    project->Dispose();
}
// A fixed count keeps every run on the same stretch of the game, the five seconds after the
// warm-up; a count chosen by the library could run on into a later state.
BENCHMARK(BM_MainSceneFrame)->Iterations(300);

}  // namespace
