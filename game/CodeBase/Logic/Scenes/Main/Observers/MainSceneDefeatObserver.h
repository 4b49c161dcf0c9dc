#pragma once
// The defeat flag: each frame, every entity with HeroTag and HealthParameters is looked at in
// filter order, and one whose CurrentHealth is below 1 sets IsDefeat true (no early exit). A hero
// without HealthParameters is never looked at. Nothing sets the flag back. Dispose ends the tick,
// then completes and drops the flag's subscribers.

#include <cstdint>
#include <memory>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneDefeatObserver.h"
#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class IEcsService;
struct HealthParameters;

class MainSceneDefeatObserver final : public IMainSceneDefeatObserver, public engine::IDisposable {
public:
    ENGINE_INJECT(MainSceneDefeatObserver(std::shared_ptr<IEcsService> ecsService));

    const engine::IReadOnlyReactiveProperty<bool>& IsDefeat() const override { return _isDefeated; }
    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);

    engine::DisposablePtr _disposable;
    engine::ReactiveProperty<bool> _isDefeated{false};
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<HealthParameters>> _healthParameters;
};

}  // namespace CodeBase
