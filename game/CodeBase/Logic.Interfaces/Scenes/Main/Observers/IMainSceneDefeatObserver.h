#pragma once

#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

// True from the first tick that finds a hero with CurrentHealth below 1; never false again.
class IMainSceneDefeatObserver {
public:
    virtual ~IMainSceneDefeatObserver() = default;

    virtual const engine::IReadOnlyReactiveProperty<bool>& IsDefeat() const = 0;
};

}  // namespace CodeBase
