#pragma once

#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

// True once the level is spawned and registered with ILevelProvider (so Level is set by then).
class IMainSceneLevelSpawner {
public:
    virtual ~IMainSceneLevelSpawner() = default;

    virtual const engine::IReadOnlyReactiveProperty<bool>& IsReady() const = 0;
};

}  // namespace CodeBase
