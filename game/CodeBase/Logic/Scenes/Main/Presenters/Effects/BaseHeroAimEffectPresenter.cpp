/*
 * Joins three inputs into one on-screen zone: an aim flag that creates and destroys it, a charge
 * count that colours it, and a template loaded in the background. The shared state is _template,
 * empty until the load ends, and _effect, empty while no zone is shown; the handlers test these
 * instead of relying on the order in which events arrive.
 */
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/BaseHeroAimEffectPresenter.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

BaseHeroAimEffectPresenter::BaseHeroAimEffectPresenter(
    const char* templateKey, const engine::IReadOnlyReactiveProperty<int>& charges,
    const engine::IReadOnlyReactiveProperty<bool>& isAiming,
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver)
    : _charges(charges),
      _addressableService(std::move(addressableService)),
      _mainSceneFightObserver(std::move(mainSceneFightObserver)),
      _heroFilter(ecsService->GetFilter<HeroTag>().End(512)),
      _transformPool(ecsService->GetPool<TransformComponent>()) {
    // Subscribing may deliver the current value at once. That does no harm here: _effect and
    // _template are still empty, so there is nothing to recolour or instantiate.
    _compositeDisposable.Add(
        _charges.Subscribe([this](const int& value) { OnChargesValueChanged(value); }));
    _compositeDisposable.Add(
        isAiming.Subscribe([this](const bool& value) { OnAimValueChanged(value); }));
    PrepareResourcesAsync(templateKey, _cancellationTokenSource.Token()).Forget();
}

// Cancels again for a presenter destroyed without Dispose, so that a load finishing later does not
// write to it.
BaseHeroAimEffectPresenter::~BaseHeroAimEffectPresenter() {
    _cancellationTokenSource.Cancel();
}

void BaseHeroAimEffectPresenter::Dispose() {
    _compositeDisposable.Dispose();
    _cancellationTokenSource.Cancel();
}

engine::Task<> BaseHeroAimEffectPresenter::PrepareResourcesAsync(
    const char* templateKey, engine::CancellationToken cancellationToken) {
    std::shared_ptr<engine::SceneObject> loaded =
        co_await _addressableService->LoadAsync<engine::SceneObject>(templateKey);
    // The load itself takes no token and runs to its end, so cancellation is tested afterwards,
    // before the first write to a member.
    if (cancellationToken.IsCancellationRequested()) {
        co_return;
    }
    _template = std::move(loaded);
}

void BaseHeroAimEffectPresenter::OnAimValueChanged(bool isAiming) {
    if (!_mainSceneFightObserver->IsFight().Value()) {
        return;
    }
    if (isAiming) {
        _effect = SpawnEffect();
        // Charge changes are ignored while no zone exists, so a new one must read the current
        // count itself.
        UpdateEffectColor(_charges.Value());
    } else if (_effect) {
        engine::Object::Destroy(_effect->GetSceneObject());
    }
}

void BaseHeroAimEffectPresenter::OnChargesValueChanged(int charges) {
    if (_effect) {
        UpdateEffectColor(charges);
    }
}

engine::SpriteRenderer* BaseHeroAimEffectPresenter::SpawnEffect() {
    // A null result leaves _effect empty, which makes the colouring and the later removal do
    // nothing.
    if (!_template) {
        return nullptr;
    }
    engine::SceneObject* effect = engine::Object::Instantiate(*_template, GetHeroTransform());
    return effect->GetComponentInChildren<engine::SpriteRenderer>();
}

void BaseHeroAimEffectPresenter::UpdateEffectColor(int charges) {
    if (!_effect) {
        return;
    }
    // One value feeds red, green and blue: 3 charges give 1.0 and 0 charges give 0.0, with alpha
    // fixed at 1.
    const float c = charges > 0 ? 1.0f : 0.0f;
    _effect->SetColor(engine::Color(c, c, c, 1.0f));
}

engine::Transform* BaseHeroAimEffectPresenter::GetHeroTransform() {
    if (_heroFilter->GetEntitiesCount() == 0) {
        return nullptr;
    }
    const int hero = (*_heroFilter)[0];
    // The filter requires only HeroTag, so the transform component has to be checked before it is
    // read.
    return _transformPool->Has(hero) ? _transformPool->Get(hero).Transform().Get() : nullptr;
}

}  // namespace CodeBase
