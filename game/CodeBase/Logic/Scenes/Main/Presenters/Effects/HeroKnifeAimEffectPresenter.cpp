/*
 * Binds the shared aim-zone behaviour to the knife: it passes the attack zone's key, the knife's
 * charge count and the attack input's aim flag to the base class, which does all the work.
 */
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroKnifeAimEffectPresenter.h"

#include <utility>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroKnifeItemObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroAttackInputModule.h"

namespace CodeBase {

// The base is initialised before the member, so CurrentCharges is read before the pointer is moved
// from. Keeping that pointer keeps alive the charge property that the base holds by reference.
HeroKnifeAimEffectPresenter::HeroKnifeAimEffectPresenter(
    const std::shared_ptr<IHeroInputSystem>& heroInputSystem,
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<IHeroKnifeItemObserver> heroKnifeItemObserver,
    std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver)
    : BaseHeroAimEffectPresenter(
          AddressableConstants::HeroAttackZone, heroKnifeItemObserver->CurrentCharges(),
          heroInputSystem->AttackInputActions().IsAiming, std::move(addressableService),
          std::move(ecsService), std::move(mainSceneFightObserver)),
      _heroKnifeItemObserver(std::move(heroKnifeItemObserver)) {}

}  // namespace CodeBase
