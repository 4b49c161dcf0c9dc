#pragma once

#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

// Whether a boss entity exists, looked at once per second.
class IBossFightObserver {
public:
    virtual ~IBossFightObserver() = default;

    virtual const engine::IReadOnlyReactiveProperty<bool>& IsFight() const = 0;
};

}  // namespace CodeBase
