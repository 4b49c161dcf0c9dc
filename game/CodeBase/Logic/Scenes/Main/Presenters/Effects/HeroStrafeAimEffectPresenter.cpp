/*
 * Binds the shared aim-zone behaviour to the strafe: the strafe zone's key, the strafe charge
 * count and the strafe input's aim flag go to the base class, and no logic is added here.
 */
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroStrafeAimEffectPresenter.h"

#include <utility>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroStrafeItemObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroStrafeInputModule.h"

namespace CodeBase {

// CurrentCharges is taken while the base is built, before the member initialiser moves the pointer
// away. The stored pointer then keeps the observer, and the property the base refers to, alive.
HeroStrafeAimEffectPresenter::HeroStrafeAimEffectPresenter(
    const std::shared_ptr<IHeroInputSystem>& heroInputSystem,
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<IHeroStrafeItemObserver> heroStrafeItemObserver,
    std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver)
    : BaseHeroAimEffectPresenter(
          AddressableConstants::HeroStrafeZone, heroStrafeItemObserver->CurrentCharges(),
          heroInputSystem->StrafeInputActions().IsAiming, std::move(addressableService),
          std::move(ecsService), std::move(mainSceneFightObserver)),
      _heroStrafeItemObserver(std::move(heroStrafeItemObserver)) {}

}  // namespace CodeBase
