#pragma once
// The boss's health bar pair in one canvas group: hidden (alpha 0) from construction; faded in
// over 1 s while the boss-fight flag is true and out over 1 s when it turns false. Each time the
// flag turns true the element also starts following the boss's CurrentHealth (a second true adds a
// second subscription, repeating the same updates); the flag turning false does not stop it.
//
// A health change sets the health bar at once to health / MaxHealth and moves the damage bar there
// after 2 s at 7 s per full bar width, stopping an earlier movement where it stands. While
// MaxHealth is 0 or below there is no ratio, and a change leaves both bars as they are.
//
// Dispose ends every subscription; running fades and bar movements go on.

#include <memory>

#include "engine/reactive/Disposable.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace CodeBase {

class IBossFightObserver;
class IBossHealthObserver;
class ProgressBarElement;

class BossHealthDisplayElement final : public engine::IDisposable {
public:
    BossHealthDisplayElement(engine::Ref<engine::CanvasGroup> canvasGroup,
                             std::shared_ptr<ProgressBarElement> healthProgressBar,
                             std::shared_ptr<ProgressBarElement> damageProgressBar,
                             std::shared_ptr<IBossHealthObserver> bossHealthObserver,
                             std::shared_ptr<IBossFightObserver> bossFightObserver);
    BossHealthDisplayElement(const BossHealthDisplayElement&) = delete;
    BossHealthDisplayElement& operator=(const BossHealthDisplayElement&) = delete;

    void Dispose() override;
    void Show();
    void Hide();

private:
    void OnBossFightValueChanged(bool isFight);
    void OnBossHealthChanged(int health);

    std::shared_ptr<IBossHealthObserver> _bossHealthObserver;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::CompositeDisposable _compositeDisposable;
    std::shared_ptr<ProgressBarElement> _healthProgressBar;
    std::shared_ptr<ProgressBarElement> _damageProgressBar;
};

}  // namespace CodeBase
