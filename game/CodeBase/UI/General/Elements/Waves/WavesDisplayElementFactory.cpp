/*
 * Markers are awaited one by one under the given parent, and the display element is made only when
 * the last is in the list. The same wave source that sets the loop's length here later drives that
 * element.
 */
#include "CodeBase/UI/General/Elements/Waves/WavesDisplayElementFactory.h"

#include <vector>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Enemies/IMainSceneEnemyWaves.h"
#include "CodeBase/UI.Interfaces/General/Elements/Waves/IWaveElementFactory.h"
#include "CodeBase/UI/General/Elements/Waves/WaveElement.h"
#include "CodeBase/UI/General/Elements/Waves/WavesDisplayElement.h"

namespace CodeBase {

WavesDisplayElementFactory::WavesDisplayElementFactory(
    std::shared_ptr<IWaveElementFactory> rectangleElementFactory,
    std::shared_ptr<IMainSceneEnemyWaves> mainSceneEnemyWaves)
    : _rectangleElementFactory(std::move(rectangleElementFactory)),
      _mainSceneEnemyWaves(std::move(mainSceneEnemyWaves)) {}

engine::Task<std::shared_ptr<WavesDisplayElement>> WavesDisplayElementFactory::SpawnAsync(
    engine::Ref<engine::CanvasGroup> canvasGroup, engine::Ref<engine::Transform> parent) {
    // The coroutine frame keeps this copy, so the members read after each wait stay valid.
    const std::shared_ptr<WavesDisplayElementFactory> self = shared_from_this();
    std::vector<WaveElement> rectangles;
    // The count is tested after each finished marker: 3 waves give indices 0, 1 and 2, and 0 waves
    // give an empty row.
    for (int i = 0; i < _mainSceneEnemyWaves->AmountWaves().Value(); ++i) {
        rectangles.push_back(co_await _rectangleElementFactory->SpawnAsync(parent));
    }
    co_return std::make_shared<WavesDisplayElement>(std::move(canvasGroup), std::move(rectangles),
                                                    _mainSceneEnemyWaves);
}

}  // namespace CodeBase
