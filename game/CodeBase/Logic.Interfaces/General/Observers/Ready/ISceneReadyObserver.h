/*
 * Publishes readiness as a read-only reactive property, so consumers can read it but not set it.
 */
#pragma once

#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

class ISceneReadyObserver {
public:
    virtual ~ISceneReadyObserver() = default;

    virtual const engine::IReadOnlyReactiveProperty<bool>& IsReady() const = 0;
};

}  // namespace CodeBase
