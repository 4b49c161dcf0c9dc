#pragma once
// Builds the hero's health slots from the template "HeroHealthSlot".
//
// SpawnAsync(pivot) loads the template (its errors go to the caller), then waits, testing once per
// frame, while the hero health observer's MaxHealth is 0 (no hero yet), then instantiates one slot
// per health point under pivot, in order (the pivot's own layout places them), and completes with
// a HeroHealthDisplayElement over them. Dispose cancels the waits: a spawn still waiting completes
// with an element of no slots. A pivot destroyed by the end of the wait (its scene is gone)
// cancels the spawn.
// A slot template without a HeroHealthSlotMediator faults the spawn with an
// InvalidOperationException, as does a key that gives no object template.
//
// Made with std::make_shared (containers do): a spawn holds its factory across its waits.

#include <memory>

#include "CodeBase/UI.Interfaces/General/Elements/Health/Actor/IHeroHealthDisplayElementFactory.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "engine/tasks/CancellationTokenSource.h"

namespace CodeBase {

class IAddressableService;
class IHeroHealthObserver;

class HeroHealthDisplayElementFactory final
    : public IHeroHealthDisplayElementFactory,
      public engine::IDisposable,
      public std::enable_shared_from_this<HeroHealthDisplayElementFactory> {
public:
    ENGINE_INJECT(
        HeroHealthDisplayElementFactory(std::shared_ptr<IAddressableService> addressableService,
                                        std::shared_ptr<IHeroHealthObserver> heroHealthObserver));

    engine::Task<std::shared_ptr<HeroHealthDisplayElement>> SpawnAsync(
        engine::Ref<engine::Transform> pivot) override;
    void Dispose() override;

private:
    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<IHeroHealthObserver> _heroHealthObserver;
    engine::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace CodeBase
