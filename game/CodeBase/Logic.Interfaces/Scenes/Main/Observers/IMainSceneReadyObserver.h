#pragma once

#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

// True once the level has been spawned and registered; never false again.
class IMainSceneReadyObserver {
public:
    virtual ~IMainSceneReadyObserver() = default;

    virtual const engine::IReadOnlyReactiveProperty<bool>& IsReady() const = 0;
};

}  // namespace CodeBase
