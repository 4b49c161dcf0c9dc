#pragma once
// The heads-up row of wave markers; marker i stands for wave i + 1.
//
// Every CurrentWaveNumber value n (the current one at construction included) updates the row and
// plays its show. Update: every outline hidden; rectangles of finished waves (index < n - 1) at
// alpha 1, the others at 0.4. Show, on scaled game time: the row's alpha 0 at once, then 1 s
// invisible, fade in over 1 s, 2 s visible, fade out over 1 s; and, 2 s after the show starts on
// unscaled time, the outline animation of the marker of the wave current at that moment (none when
// that number has no marker). Nothing stops a show started earlier.
//
// Dispose ends the subscription; shows under way go on, and a pending outline call is dropped
// once the element is gone.

#include <memory>
#include <vector>

#include "CodeBase/UI/General/Elements/Waves/WaveElement.h"
#include "engine/reactive/Disposable.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace CodeBase {

class IMainSceneEnemyWaves;

class WavesDisplayElement final : public engine::IDisposable {
public:
    WavesDisplayElement(engine::Ref<engine::CanvasGroup> canvasGroup,
                        std::vector<WaveElement> rectangles,
                        std::shared_ptr<IMainSceneEnemyWaves> waves);
    WavesDisplayElement(const WavesDisplayElement&) = delete;
    WavesDisplayElement& operator=(const WavesDisplayElement&) = delete;

    void Dispose() override;

    // The marker of the current wave, read now; null when the number has no marker.
    WaveElement* CurrentRectangle();
    const std::vector<WaveElement>& Rectangles() const noexcept { return _rectangles; }

private:
    void OnCurrentWaveNumberChanged(int currentWaveNumber);
    void UpdateView();
    void PlayShow();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<WaveElement> _rectangles;
    std::shared_ptr<IMainSceneEnemyWaves> _waves;
    engine::DisposablePtr _disposable;
    // Lets a pending outline call see that the element is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace CodeBase
