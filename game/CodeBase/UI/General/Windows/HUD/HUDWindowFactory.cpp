/*
 * Assembles the heads-up view from a template and wires its parts to the game's observers. The
 * mediator found on the new view supplies the parents, canvas groups and bars that the elements
 * are built on, so it must exist before the first of them. Two sub-factories are awaited along the
 * way, and after each the view is checked again, because the scene may have ended meanwhile. The
 * elements live in local variables until the end, so the caller gets the whole set or none of it.
 */
#include "CodeBase/UI/General/Windows/HUD/HUDWindowFactory.h"

#include <string>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Parents/IWindowParentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/UI.Interfaces/General/Elements/Health/Actor/IHeroHealthDisplayElementFactory.h"
#include "CodeBase/UI.Interfaces/General/Elements/Waves/IWavesDisplayElementFactory.h"
#include "CodeBase/UI/General/Elements/Health/Boss/BossHealthDisplayElement.h"
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthDisplayElement.h"
#include "CodeBase/UI/General/Elements/Items/Knife/KnifeItemElement.h"
#include "CodeBase/UI/General/Elements/Items/Strafe/StrafeItemElement.h"
#include "CodeBase/UI/General/Elements/ProgressBarElement.h"
#include "CodeBase/UI/General/Elements/Waves/WavesDisplayElement.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/OperationCanceled.h"

namespace CodeBase {

namespace {

// A reference turns empty when its object is destroyed, so this test tells whether the view
// outlived a wait. It belongs after each wait that follows instantiation, before the mediator is
// read again. Ending as cancelled sets this case apart from a faulty template, which gives an
// InvalidOperationException.
void ThrowIfGone(const engine::Ref<HUDWindowMediator>& mediator) {
    if (!mediator) {
        throw engine::OperationCanceled("The HUDWindow view was destroyed while it was built");
    }
}

}  // namespace

HUDWindowFactory::HUDWindowFactory(
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<IWindowParentProvider> windowParentProvider,
    std::shared_ptr<IBossFightObserver> bossFightObserver,
    std::shared_ptr<IHeroKnifeItemObserver> heroKnifeItemObserver,
    std::shared_ptr<IHeroStrafeItemObserver> heroStrafeItemObserver,
    std::shared_ptr<engine::Container> instantiator,
    std::shared_ptr<IBossHealthObserver> bossHealthObserver,
    std::shared_ptr<IHeroHealthDisplayElementFactory> healthDisplayElementFactory,
    std::shared_ptr<IWavesDisplayElementFactory> wavesIndicatorElementFactory)
    : _addressableService(std::move(addressableService)),
      _windowParentProvider(std::move(windowParentProvider)),
      _bossFightObserver(std::move(bossFightObserver)),
      _heroKnifeItemObserver(std::move(heroKnifeItemObserver)),
      _heroStrafeItemObserver(std::move(heroStrafeItemObserver)),
      _instantiator(std::move(instantiator)),
      _bossHealthObserver(std::move(bossHealthObserver)),
      _healthDisplayElementFactory(std::move(healthDisplayElementFactory)),
      _wavesIndicatorElementFactory(std::move(wavesIndicatorElementFactory)) {}

engine::Task<HUDWindowReferences> HUDWindowFactory::SpawnAsync() {
    // Keeps the factory alive in the coroutine frame: the observers and sub-factories are members
    // that are read after the waits.
    const std::shared_ptr<HUDWindowFactory> self = shared_from_this();
    const std::string key = AddressableConstants::HUDWindow;
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(key);
    // No view exists yet at this point, so the loaded template is all there is to check after this
    // wait.
    if (!prefab) {
        throw engine::InvalidOperationException("The window template " + key +
                                                " is not a loaded object template");
    }
    engine::Transform* parent = _windowParentProvider->GetParent();
    // The container is passed in so that it can inject the new components; a plain Instantiate, as
    // the defeat window uses, would leave the joysticks without their dependencies.
    engine::SceneObject* view = engine::InstantiateWithInjection(*_instantiator, *prefab, parent);
    // Held as a reference and not as a raw pointer, because only a reference can show later that
    // the view is gone.
    const engine::Ref<HUDWindowMediator> mediator = view->GetComponent<HUDWindowMediator>();
    if (!mediator) {
        throw engine::InvalidOperationException("The window template " + key +
                                                " has no HUDWindowMediator");
    }

    // Both arguments are read from the mediator before the wait begins, so they need no further
    // check.
    std::shared_ptr<WavesDisplayElement> wavesDisplayElement =
        co_await _wavesIndicatorElementFactory->SpawnAsync(mediator->WavesIndicatorCanvasGroup(),
                                                           mediator->WavesIndicatorParent());
    ThrowIfGone(mediator);

    // Each bar element pairs a parent with the bar itself. The health and damage bars are separate
    // objects, and both are handed over to the boss display below.
    auto healthProgressBar = std::make_shared<ProgressBarElement>(
        mediator->BossHealthProgressBarParent(), mediator->BossHealthProgressBar());
    auto damageProgressBar = std::make_shared<ProgressBarElement>(
        mediator->BossDamageProgressBarParent(), mediator->BossDamageProgressBar());
    // Made before the wait for the hero, so the boss display already follows its observers while
    // the hero does not exist yet.
    auto bossHealthDisplayElement = std::make_shared<BossHealthDisplayElement>(
        mediator->BossHealthCanvasGroup(), std::move(healthProgressBar),
        std::move(damageProgressBar), _bossHealthObserver, _bossFightObserver);

    std::shared_ptr<HeroHealthDisplayElement> heroHealthDisplayElement =
        co_await _healthDisplayElementFactory->SpawnAsync(mediator->HeroHealthDisplayParent());
    // The wait for the hero can be long, and the knife and strafe bars below are read from the
    // mediator, so the view is checked once more.
    ThrowIfGone(mediator);

    // Nothing waits from here to the return, so the check above holds for both charge bars.
    auto knifeItemElement =
        std::make_shared<KnifeItemElement>(mediator->KnifeProgressBar(), _heroKnifeItemObserver);
    auto strafeItemElement =
        std::make_shared<StrafeItemElement>(mediator->StrafeProgressBar(), _heroStrafeItemObserver);
    co_return HUDWindowReferences(mediator, std::move(wavesDisplayElement),
                                  std::move(bossHealthDisplayElement),
                                  std::move(heroHealthDisplayElement), std::move(knifeItemElement),
                                  std::move(strafeItemElement));
}

}  // namespace CodeBase
