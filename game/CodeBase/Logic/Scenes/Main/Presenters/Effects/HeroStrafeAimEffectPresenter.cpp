#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroStrafeAimEffectPresenter.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroStrafeItemObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroStrafeInputModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

HeroStrafeAimEffectPresenter::HeroStrafeAimEffectPresenter(
    const std::shared_ptr<IHeroInputSystem>& heroInputSystem,
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<IHeroStrafeItemObserver> heroStrafeItemObserver,
    std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver)
    : _addressableService(std::move(addressableService)),
      _mainSceneFightObserver(std::move(mainSceneFightObserver)),
      _ecsService(std::move(ecsService)),
      _heroStrafeItemObserver(std::move(heroStrafeItemObserver)) {
    _compositeDisposable.Add(_heroStrafeItemObserver->CurrentCharges().Subscribe(
        [this](const int& charge) { OnChargeValueChanges(charge); }));
    _compositeDisposable.Add(heroInputSystem->StrafeInputActions().IsAiming.Subscribe(
        [this](const bool& isStrafe) { OnStrafeAimValueChanged(isStrafe); }));
    PrepareResourcesAsync(_cancellationTokenSource.Token()).Forget();
}

HeroStrafeAimEffectPresenter::~HeroStrafeAimEffectPresenter() {
    _cancellationTokenSource.Cancel();
}

void HeroStrafeAimEffectPresenter::Dispose() {
    _compositeDisposable.Dispose();
    _cancellationTokenSource.Cancel();
}

engine::Task<> HeroStrafeAimEffectPresenter::PrepareResourcesAsync(
    engine::CancellationToken cancellationToken) {
    std::shared_ptr<engine::SceneObject> loaded =
        co_await _addressableService->LoadAsync<engine::SceneObject>(
            AddressableConstants::HeroStrafeZone);
    if (cancellationToken.IsCancellationRequested()) {
        co_return;
    }
    _template = std::move(loaded);
}

void HeroStrafeAimEffectPresenter::OnStrafeAimValueChanged(bool isStrafe) {
    if (!_mainSceneFightObserver->IsFight().Value()) {
        return;
    }
    if (isStrafe) {
        _effect = SpawnEffect();
        UpdateEffectColor(_heroStrafeItemObserver->CurrentCharges().Value());
    } else if (_effect) {
        engine::Object::Destroy(_effect->GetSceneObject());
    }
}

void HeroStrafeAimEffectPresenter::OnChargeValueChanges(int charge) {
    if (_effect) {
        UpdateEffectColor(charge);
    }
}

engine::SpriteRenderer* HeroStrafeAimEffectPresenter::SpawnEffect() {
    if (!_template) {
        return nullptr;
    }
    engine::SceneObject* effect = engine::Object::Instantiate(*_template, GetHeroTransform());
    return effect->GetComponentInChildren<engine::SpriteRenderer>();
}

void HeroStrafeAimEffectPresenter::UpdateEffectColor(int charges) {
    if (!_effect) {
        return;
    }
    const float c = charges > 0 ? 1.0f : 0.0f;
    _effect->SetColor(engine::Color(c, c, c, 1.0f));
}

engine::Transform* HeroStrafeAimEffectPresenter::GetHeroTransform() {
    const std::shared_ptr<engine::Filter> heroFilter = _ecsService->GetFilter<HeroTag>().End(512);
    if (heroFilter->GetEntitiesCount() == 0) {
        return nullptr;
    }
    const auto transformPool = _ecsService->GetPool<TransformComponent>();
    const int hero = (*heroFilter)[0];
    return transformPool->Has(hero) ? transformPool->Get(hero).Transform().Get() : nullptr;
}

}  // namespace CodeBase
