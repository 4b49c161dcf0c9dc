#pragma once
// Shows the template "HeroAttackZone" under the hero while the attack module's IsAiming is true,
// coloured by the knife charges (see BaseHeroAimEffectPresenter).

#include <memory>

#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/BaseHeroAimEffectPresenter.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IHeroKnifeItemObserver;
class IHeroInputSystem;

class HeroKnifeAimEffectPresenter final : public BaseHeroAimEffectPresenter {
public:
    ENGINE_INJECT(HeroKnifeAimEffectPresenter(
        const std::shared_ptr<IHeroInputSystem>& heroInputSystem,
        std::shared_ptr<IAddressableService> addressableService,
        std::shared_ptr<IHeroKnifeItemObserver> heroKnifeItemObserver,
        std::shared_ptr<IEcsService> ecsService,
        std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver));

private:
    std::shared_ptr<IHeroKnifeItemObserver> _heroKnifeItemObserver;
};

}  // namespace CodeBase
