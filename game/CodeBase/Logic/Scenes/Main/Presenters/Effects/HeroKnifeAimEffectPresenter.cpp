#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroKnifeAimEffectPresenter.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroKnifeItemObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroAttackInputModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

HeroKnifeAimEffectPresenter::HeroKnifeAimEffectPresenter(
    const std::shared_ptr<IHeroInputSystem>& heroInputSystem,
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<IHeroKnifeItemObserver> heroKnifeItemObserver,
    std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver)
    : _addressableService(std::move(addressableService)),
      _mainSceneFightObserver(std::move(mainSceneFightObserver)),
      _ecsService(std::move(ecsService)),
      _heroKnifeItemObserver(std::move(heroKnifeItemObserver)) {
    _compositeDisposable.Add(_heroKnifeItemObserver->CurrentCharges().Subscribe(
        [this](const int& charges) { OnChargesValueChanged(charges); }));
    _compositeDisposable.Add(heroInputSystem->AttackInputActions().IsAiming.Subscribe(
        [this](const bool& isAttack) { OnAttackValueChanged(isAttack); }));
    PrepareResourcesAsync(_cancellationTokenSource.Token()).Forget();
}

HeroKnifeAimEffectPresenter::~HeroKnifeAimEffectPresenter() {
    _cancellationTokenSource.Cancel();
}

void HeroKnifeAimEffectPresenter::Dispose() {
    _compositeDisposable.Dispose();
    _cancellationTokenSource.Cancel();
}

engine::Task<> HeroKnifeAimEffectPresenter::PrepareResourcesAsync(
    engine::CancellationToken cancellationToken) {
    std::shared_ptr<engine::SceneObject> loaded =
        co_await _addressableService->LoadAsync<engine::SceneObject>(
            AddressableConstants::HeroAttackZone);
    if (cancellationToken.IsCancellationRequested()) {
        co_return;
    }
    _template = std::move(loaded);
}

void HeroKnifeAimEffectPresenter::OnAttackValueChanged(bool isAttack) {
    if (!_mainSceneFightObserver->IsFight().Value()) {
        return;
    }
    if (isAttack) {
        _effect = SpawnEffect();
        UpdateEffectColor(_heroKnifeItemObserver->CurrentCharges().Value());
    } else if (_effect) {
        engine::Object::Destroy(_effect->GetSceneObject());
    }
}

void HeroKnifeAimEffectPresenter::OnChargesValueChanged(int charges) {
    if (_effect) {
        UpdateEffectColor(charges);
    }
}

engine::SpriteRenderer* HeroKnifeAimEffectPresenter::SpawnEffect() {
    if (!_template) {
        return nullptr;
    }
    engine::SceneObject* effect = engine::Object::Instantiate(*_template, GetHeroTransform());
    return effect->GetComponentInChildren<engine::SpriteRenderer>();
}

void HeroKnifeAimEffectPresenter::UpdateEffectColor(int charges) {
    if (!_effect) {
        return;
    }
    const float c = charges > 0 ? 1.0f : 0.0f;
    _effect->SetColor(engine::Color(c, c, c, 1.0f));
}

engine::Transform* HeroKnifeAimEffectPresenter::GetHeroTransform() {
    const std::shared_ptr<engine::Filter> heroFilter = _ecsService->GetFilter<HeroTag>().End(512);
    if (heroFilter->GetEntitiesCount() == 0) {
        return nullptr;
    }
    const auto transformPool = _ecsService->GetPool<TransformComponent>();
    const int hero = (*heroFilter)[0];
    return transformPool->Has(hero) ? transformPool->Get(hero).Transform().Get() : nullptr;
}

}  // namespace CodeBase
