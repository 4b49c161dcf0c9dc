#pragma once
// Shows an aim-zone template under the hero while an aim flag of the hero's input is true, once
// the fight has begun: opaque white while a charge is available, opaque black while none is.
//
// - The aim flag turning true with IsFight true: the template is instantiated under the first
//   HeroTag entity's transform (at the root when there is none), keeping its own local
//   placement, and its first sprite renderer is coloured by the current charges. With IsFight
//   false nothing happens, and nothing is replayed when the fight begins; before the template
//   has loaded nothing is shown for that aim.
// - The aim flag turning false: the zone's object is destroyed, if it still exists.
// - The charges changing while a zone exists: the zone is recoloured.
// The template starts loading at construction; a failed load is reported as unobserved and no
// zone is ever shown. Dispose ends both subscriptions and the pending load; a zone shown then is
// left to the scene's unload.

#include <memory>

#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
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
class IMainSceneFightObserver;
struct TransformComponent;

class BaseHeroAimEffectPresenter : public engine::IDisposable {
public:
    ~BaseHeroAimEffectPresenter() override;

    void Dispose() override;

protected:
    // `charges` and `isAiming` must outlive the presenter (they belong to its arguments' owners).
    BaseHeroAimEffectPresenter(const char* templateKey,
                               const engine::IReadOnlyReactiveProperty<int>& charges,
                               const engine::IReadOnlyReactiveProperty<bool>& isAiming,
                               std::shared_ptr<IAddressableService> addressableService,
                               std::shared_ptr<IEcsService> ecsService,
                               std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver);

private:
    // Touches the presenter only when the load was not cancelled (Dispose cancels it).
    engine::Task<> PrepareResourcesAsync(const char* templateKey,
                                         engine::CancellationToken cancellationToken);
    void OnAimValueChanged(bool isAiming);
    void OnChargesValueChanged(int charges);
    engine::SpriteRenderer* SpawnEffect();
    void UpdateEffectColor(int charges);
    engine::Transform* GetHeroTransform();

    const engine::IReadOnlyReactiveProperty<int>& _charges;
    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<IMainSceneFightObserver> _mainSceneFightObserver;
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    engine::CompositeDisposable _compositeDisposable;
    std::shared_ptr<engine::SceneObject> _template;
    engine::Ref<engine::SpriteRenderer> _effect;
    engine::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace CodeBase
