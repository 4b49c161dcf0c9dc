#pragma once

#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

// True once the remaining-waves counter reaches 0 while no defeat was seen; never false again.
class IMainSceneVictoryObserver {
public:
    virtual ~IMainSceneVictoryObserver() = default;

    virtual const engine::IReadOnlyReactiveProperty<bool>& IsVictory() const = 0;
};

}  // namespace CodeBase
