#pragma once

#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

// True from the first frame in which a hero entity exists; never false again.
class IMainSceneFightObserver {
public:
    virtual ~IMainSceneFightObserver() = default;

    virtual const engine::IReadOnlyReactiveProperty<bool>& IsFight() const = 0;
};

}  // namespace CodeBase
