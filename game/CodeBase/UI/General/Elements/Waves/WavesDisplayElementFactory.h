#pragma once
// Builds the row of wave markers: one marker per wave (AmountWaves, read again before each),
// spawned one after another so the list is in wave order, then a WavesDisplayElement over them.
// Made with std::make_shared (containers do): a build holds its factory across its waits.

#include <memory>

#include "CodeBase/UI.Interfaces/General/Elements/Waves/IWavesDisplayElementFactory.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IMainSceneEnemyWaves;
class IWaveElementFactory;

class WavesDisplayElementFactory final
    : public IWavesDisplayElementFactory,
      public std::enable_shared_from_this<WavesDisplayElementFactory> {
public:
    ENGINE_INJECT(
        WavesDisplayElementFactory(std::shared_ptr<IWaveElementFactory> rectangleElementFactory,
                                   std::shared_ptr<IMainSceneEnemyWaves> mainSceneEnemyWaves));

    engine::Task<std::shared_ptr<WavesDisplayElement>> SpawnAsync(
        engine::Ref<engine::CanvasGroup> canvasGroup,
        engine::Ref<engine::Transform> parent) override;

private:
    std::shared_ptr<IWaveElementFactory> _rectangleElementFactory;
    std::shared_ptr<IMainSceneEnemyWaves> _mainSceneEnemyWaves;
};

}  // namespace CodeBase
