#pragma once
// Shows the template "HeroAttackZone" under the hero while the HeroKnifeAimEffectPresenter0
// module's IsAiming is true, once the fight has begun: opaque white while a charge is available,
// opaque black while none is.
//
// - IsAiming turning true with IsFight true: the template is instantiated under the first HeroTag
//   entity's transform (at the root when there is none), keeping its own local placement, and
//   its first sprite renderer is coloured by the current charges. With IsFight false nothing
//   happens, and nothing is replayed when the fight begins; before the template has loaded
//   nothing is shown for that aim.
// - IsAiming turning false: the zone's object is destroyed, if it still exists.
// - CurrentCharges changing while a zone exists: the zone is recoloured.
// The template starts loading at construction; a failed load is reported as unobserved and no
// zone is ever shown. Dispose ends both subscriptions and the pending load; a zone shown then is
// left to the scene's unload.

#include <memory>

#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace CodeBase {

class IAddressableService;
class IEcsService;
class IHeroKnifeItemObserver;
class IHeroInputSystem;
class IMainSceneFightObserver;

class HeroKnifeAimEffectPresenter final : public engine::IDisposable {
public:
    ENGINE_INJECT(HeroKnifeAimEffectPresenter(
        const std::shared_ptr<IHeroInputSystem>& heroInputSystem,
        std::shared_ptr<IAddressableService> addressableService,
        std::shared_ptr<IHeroKnifeItemObserver> heroKnifeItemObserver,
        std::shared_ptr<IEcsService> ecsService,
        std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver));
    ~HeroKnifeAimEffectPresenter() override;

    void Dispose() override;

private:
    // Touches the presenter only when the load was not cancelled (Dispose cancels it).
    engine::Task<> PrepareResourcesAsync(engine::CancellationToken cancellationToken);
    void OnAttackValueChanged(bool isAttack);
    void OnChargesValueChanged(int charges);
    engine::SpriteRenderer* SpawnEffect();
    void UpdateEffectColor(int charges);
    engine::Transform* GetHeroTransform();

    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<IMainSceneFightObserver> _mainSceneFightObserver;
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<IHeroKnifeItemObserver> _heroKnifeItemObserver;
    engine::CompositeDisposable _compositeDisposable;
    std::shared_ptr<engine::SceneObject> _template;
    engine::Ref<engine::SpriteRenderer> _effect;
    engine::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace CodeBase
