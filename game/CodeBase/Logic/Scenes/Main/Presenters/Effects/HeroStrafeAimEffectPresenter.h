#pragma once
// Shows the template "HeroStrafeZone" under the hero while the strafe module's IsAiming is true,
// coloured by the strafe charges (see BaseHeroAimEffectPresenter).

#include <memory>

#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/BaseHeroAimEffectPresenter.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IHeroStrafeItemObserver;
class IHeroInputSystem;

class HeroStrafeAimEffectPresenter final : public BaseHeroAimEffectPresenter {
public:
    ENGINE_INJECT(HeroStrafeAimEffectPresenter(
        const std::shared_ptr<IHeroInputSystem>& heroInputSystem,
        std::shared_ptr<IAddressableService> addressableService,
        std::shared_ptr<IHeroStrafeItemObserver> heroStrafeItemObserver,
        std::shared_ptr<IEcsService> ecsService,
        std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver));

private:
    std::shared_ptr<IHeroStrafeItemObserver> _heroStrafeItemObserver;
};

}  // namespace CodeBase
