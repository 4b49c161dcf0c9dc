#pragma once
// The wave runner's published counters; only the runner writes them.
//
// CurrentWaveNumber is the 1-based number of the wave being played (0 before the first wave),
// RemainedWavesNumber the waves not yet finished, AmountWaves the number of waves. IsReady turns
// true once the counters are set. CurrentCommandType holds the wave started last, boxed as the
// command runner hands it over (std::any); it is set with a forced notification, since std::any
// has no equality.

#include <any>

#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

class IMainSceneEnemyWaves {
public:
    virtual ~IMainSceneEnemyWaves() = default;

    virtual const engine::IReadOnlyReactiveProperty<bool>& IsReady() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<std::any>& CurrentCommandType() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<int>& CurrentWaveNumber() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<int>& RemainedWavesNumber() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<int>& AmountWaves() const = 0;
};

}  // namespace CodeBase
