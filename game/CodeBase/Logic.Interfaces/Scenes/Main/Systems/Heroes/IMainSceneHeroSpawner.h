#pragma once

#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

// True once the hero has been spawned.
class IMainSceneHeroSpawner {
public:
    virtual ~IMainSceneHeroSpawner() = default;

    virtual const engine::IReadOnlyReactiveProperty<bool>& IsReady() const = 0;
};

}  // namespace CodeBase
