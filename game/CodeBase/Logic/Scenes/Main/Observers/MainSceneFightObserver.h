#pragma once
// The fight flag: each frame, any entity with HeroTag sets IsFight true. Nothing sets it back,
// not even the deletion of the hero's entity. Subscribers hear of the change inside the tick that
// makes it. Dispose ends the tick, then completes and drops the flag's subscribers.

#include <cstdint>
#include <memory>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class IEcsService;

class MainSceneFightObserver final : public IMainSceneFightObserver, public engine::IDisposable {
public:
    ENGINE_INJECT(MainSceneFightObserver(std::shared_ptr<IEcsService> ecsService));

    void Dispose() override;
    const engine::IReadOnlyReactiveProperty<bool>& IsFight() const override { return _isFight; }

private:
    void OnUpdate(std::int64_t frame);

    engine::DisposablePtr _disposable;
    engine::ReactiveProperty<bool> _isFight{false};
    std::shared_ptr<engine::Filter> _heroFilter;
};

}  // namespace CodeBase
