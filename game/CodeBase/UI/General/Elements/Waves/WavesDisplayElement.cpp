/*
 * Shows wave progress briefly whenever the wave number changes: it recolours the markers, fades
 * the whole group in and out, and plays the current marker's outline partway through. The handlers
 * read the number from _waves rather than carrying it along.
 */
#include "CodeBase/UI/General/Elements/Waves/WavesDisplayElement.h"

#include <cstddef>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Enemies/IMainSceneEnemyWaves.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace CodeBase {

namespace {
constexpr float kFinishedAlpha = 1.0f;
// Used for the current wave as well as for those still to come.
constexpr float kPendingAlpha = 0.4f;
constexpr float kShowDelay = 1.0f;
constexpr float kFadeDuration = 1.0f;
constexpr float kVisibleDuration = 2.0f;
// Equals kShowDelay + kFadeDuration (1 + 1), the point at which the group reaches full alpha.
constexpr float kOutlineDelay = 2.0f;
}  // namespace

WavesDisplayElement::WavesDisplayElement(engine::Ref<engine::CanvasGroup> canvasGroup,
                                         std::vector<WaveElement> rectangles,
                                         std::shared_ptr<IMainSceneEnemyWaves> waves)
    : _canvasGroup(std::move(canvasGroup)),
      _rectangles(std::move(rectangles)),
      _waves(std::move(waves)) {
    // Subscribing comes last because the callback uses the members set in the initialiser list.
    _disposable = _waves->CurrentWaveNumber().Subscribe(
        [this](int currentWaveNumber) { OnCurrentWaveNumberChanged(currentWaveNumber); });
}

void WavesDisplayElement::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
    }
}

// Wave numbers count from 1, so wave 1 gives index 0. Wave 0, or a number beyond the markers,
// gives null, which callers must test.
WaveElement* WavesDisplayElement::CurrentRectangle() {
    const int index = _waves->CurrentWaveNumber().Value() - 1;
    if (index < 0 || index >= static_cast<int>(_rectangles.size())) {
        return nullptr;
    }
    return &_rectangles[static_cast<std::size_t>(index)];
}

void WavesDisplayElement::OnCurrentWaveNumberChanged(int) {
    UpdateView();
    PlayShow();
}

void WavesDisplayElement::UpdateView() {
    const int currentWaveNumber = _waves->CurrentWaveNumber().Value();
    for (std::size_t i = 0; i < _rectangles.size(); ++i) {
        _rectangles[i].SetOutlineAlpha(0.0f);
        // At wave 3, markers 0 and 1 are finished (1.0), while marker 2 and later ones stay at
        // 0.4.
        _rectangles[i].SetCycleAlpha(static_cast<int>(i) < currentWaveNumber - 1 ? kFinishedAlpha
                                                                                 : kPendingAlpha);
    }
}

void WavesDisplayElement::PlayShow() {
    // The lambda copies the Ref instead of capturing this, so the fades don't depend on the
    // element and skip a destroyed group.
    const engine::Ref<engine::CanvasGroup> group = _canvasGroup;
    const auto setAlpha = [group](float alpha) {
        if (group) {
            group->SetAlpha(alpha);
        }
    };
    engine::Sequence sequence = engine::Tween::Sequence();
    // The sequence opens with an interval that sets no alpha, so without this the group would keep
    // its old alpha through the first second.
    setAlpha(0.0f);
    // The steps run 0-1 s hidden, 1-2 s fading in, 2-4 s visible and 4-5 s fading out.
    sequence.AppendInterval(kShowDelay)
        .Append(engine::Tween::Virtual(0.0f, 1.0f, kFadeDuration, setAlpha))
        .AppendInterval(kVisibleDuration)
        .Append(engine::Tween::Virtual(1.0f, 0.0f, kFadeDuration, setAlpha))
        .SetTarget(group);

    engine::Tween::DelayedCall(
        kOutlineDelay,
        [this, alive = std::weak_ptr<bool>(_alive)] {
            // The delayed call can fire after the element is gone, so the weak pointer is tested
            // before anything is reached through this.
            if (alive.expired()) {
                return;
            }
            // The marker is looked up when the call fires, so a wave change during the delay
            // selects the newer one.
            if (WaveElement* rectangle = CurrentRectangle()) {
                rectangle->PlayOutlineShow();
            }
        },
        true);
}

}  // namespace CodeBase
