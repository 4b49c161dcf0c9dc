#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class Animator;
}

namespace CodeBase {

class IAnimatorComponentProvider {
public:
    virtual ~IAnimatorComponentProvider() = default;

    // Adds an AnimatorComponent holding `animator` (an empty reference is kept as it is).
    virtual void Provide(int entity, const engine::Ref<engine::Animator>& animator) = 0;
};

}  // namespace CodeBase
