/*
 * Shows a boss's health on two bars while a fight runs. The fight flag drives the fades and starts
 * the health subscription, whose values reach both bars as one ratio. Both subscriptions sit in
 * one composite, so a single Dispose ends them.
 */
#include "CodeBase/UI/General/Elements/Health/Boss/BossHealthDisplayElement.h"

#include "CodeBase/Logic.Interfaces/General/Observers/Enemies/IBossFightObserver.h"
#include "CodeBase/Logic.Interfaces/General/Observers/Enemies/IBossHealthObserver.h"
#include "CodeBase/UI/General/Elements/ProgressBarElement.h"
#include "engine/tween/RendererTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace CodeBase {

namespace {
constexpr float kFadeDuration = 1.0f;
constexpr float kDamageDelay = 2.0f;
constexpr float kDamageSmooth = 7.0f;
}  // namespace

BossHealthDisplayElement::BossHealthDisplayElement(
    engine::Ref<engine::CanvasGroup> canvasGroup,
    std::shared_ptr<ProgressBarElement> healthProgressBar,
    std::shared_ptr<ProgressBarElement> damageProgressBar,
    std::shared_ptr<IBossHealthObserver> bossHealthObserver,
    std::shared_ptr<IBossFightObserver> bossFightObserver)
    : _bossHealthObserver(std::move(bossHealthObserver)),
      _canvasGroup(std::move(canvasGroup)),
      _healthProgressBar(std::move(healthProgressBar)),
      _damageProgressBar(std::move(damageProgressBar)) {
    // Set before subscribing, so that a fade started by a value delivered during Subscribe is not
    // overwritten.
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0.0f);
    }
    _compositeDisposable.Add(bossFightObserver->IsFight().Subscribe(
        [this](bool isFight) { OnBossFightValueChanged(isFight); }));
}

void BossHealthDisplayElement::Dispose() {
    _compositeDisposable.Dispose();
}

void BossHealthDisplayElement::Show() {
    engine::DoFade(_canvasGroup, 1.0f, kFadeDuration);
}

void BossHealthDisplayElement::Hide() {
    engine::DoFade(_canvasGroup, 0.0f, kFadeDuration);
}

void BossHealthDisplayElement::OnBossFightValueChanged(bool isFight) {
    if (!isFight) {
        Hide();
        return;
    }
    Show();
    _compositeDisposable.Add(_bossHealthObserver->CurrentHealth().Subscribe(
        [this](int health) { OnBossHealthChanged(health); }));
}

void BossHealthDisplayElement::OnBossHealthChanged(int health) {
    const int maxHealth = _bossHealthObserver->MaxHealth().Value();
    // Keeps the division below from running with a zero or negative maximum.
    if (maxHealth <= 0) {
        return;
    }
    // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0.
    const float ratio = static_cast<float>(health) / static_cast<float>(maxHealth);
    _healthProgressBar->SetProgress(ratio);
    // The delay leaves the damage bar at its earlier level for a while, so the gap between the
    // bars shows the health just lost.
    _damageProgressBar->SetProgress(ratio, kDamageDelay, kDamageSmooth);
}

}  // namespace CodeBase
