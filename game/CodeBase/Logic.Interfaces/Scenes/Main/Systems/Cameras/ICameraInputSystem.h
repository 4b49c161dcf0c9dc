#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"

namespace CodeBase {

// Screen swipes as camera rotation requests: OnRotate carries each accepted swipe step's delta,
// IsRotate is true from the first accepted step until the next release of the pointer.
class ICameraInputSystem {
public:
    virtual ~ICameraInputSystem() = default;

    virtual engine::Event<engine::Vector3>& OnRotate() = 0;
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsRotate() const = 0;
};

}  // namespace CodeBase
