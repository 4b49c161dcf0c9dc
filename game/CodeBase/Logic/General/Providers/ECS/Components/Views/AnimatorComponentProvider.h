#pragma once

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Views/IAnimatorComponentProvider.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IEcsService;

// Asks the entity world for the pool at every call, so it always adds to the current world.
class AnimatorComponentProvider final : public IAnimatorComponentProvider {
public:
    ENGINE_INJECT(AnimatorComponentProvider(std::shared_ptr<IEcsService> ecsService));

    void Provide(int entity, const engine::Ref<engine::Animator>& animator) override;

private:
    std::shared_ptr<IEcsService> _ecsService;
};

}  // namespace CodeBase
