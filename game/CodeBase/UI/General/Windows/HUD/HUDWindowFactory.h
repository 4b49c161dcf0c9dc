#pragma once
// Builds the heads-up view and its elements, in this order; each wait lets the game run on:
//   1. load the template "HUDWindow" (wait);
//   2. take the window root "UI - Window";
//   3. instantiate the template under it through the container, so that the view's components
//      (the joysticks) are injected before they start, and take its HUDWindowMediator;
//   4. the row of wave markers (wait);
//   5. the boss health bar, then the boss damage bar;
//   6. the boss display (it listens to the boss-fight flag from here on);
//   7. the hero's health slots (wait: until the hero exists);
//   8. the knife bar, then the strafe bar;
//   9. complete with the references.
// A key that gives no object template, or a view without its HUDWindowMediator, faults the build
// with an InvalidOperationException. A view destroyed during one of the waits (its scene is gone)
// ends the build as cancelled; what it had instantiated stays with that scene.
//
// Made with std::make_shared (containers do): a build holds its factory across its waits. Holding
// its container, it keeps it alive until the container is disposed.

#include <memory>

#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindowFactory.h"
#include "engine/di/Inject.h"

namespace engine {
class Container;
}

namespace CodeBase {

class IAddressableService;
class IBossFightObserver;
class IBossHealthObserver;
class IHeroHealthDisplayElementFactory;
class IHeroKnifeItemObserver;
class IHeroStrafeItemObserver;
class IWavesDisplayElementFactory;
class IWindowParentProvider;

class HUDWindowFactory final : public IHUDWindowFactory,
                               public std::enable_shared_from_this<HUDWindowFactory> {
public:
    ENGINE_INJECT(HUDWindowFactory(
        std::shared_ptr<IAddressableService> addressableService,
        std::shared_ptr<IWindowParentProvider> windowParentProvider,
        std::shared_ptr<IBossFightObserver> bossFightObserver,
        std::shared_ptr<IHeroKnifeItemObserver> heroKnifeItemObserver,
        std::shared_ptr<IHeroStrafeItemObserver> heroStrafeItemObserver,
        std::shared_ptr<engine::Container> instantiator,
        std::shared_ptr<IBossHealthObserver> bossHealthObserver,
        std::shared_ptr<IHeroHealthDisplayElementFactory> healthDisplayElementFactory,
        std::shared_ptr<IWavesDisplayElementFactory> wavesIndicatorElementFactory));

    engine::Task<HUDWindowReferences> SpawnAsync() override;

private:
    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<IWindowParentProvider> _windowParentProvider;
    std::shared_ptr<IBossFightObserver> _bossFightObserver;
    std::shared_ptr<IHeroKnifeItemObserver> _heroKnifeItemObserver;
    std::shared_ptr<IHeroStrafeItemObserver> _heroStrafeItemObserver;
    std::shared_ptr<engine::Container> _instantiator;
    std::shared_ptr<IBossHealthObserver> _bossHealthObserver;
    std::shared_ptr<IHeroHealthDisplayElementFactory> _healthDisplayElementFactory;
    std::shared_ptr<IWavesDisplayElementFactory> _wavesIndicatorElementFactory;
};

}  // namespace CodeBase
