#pragma once

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Views/ISceneObjectComponentProvider.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IEcsService;

// Asks the entity world for the pool at every call, so it always adds to the current world.
class SceneObjectComponentProvider final : public ISceneObjectComponentProvider {
public:
    ENGINE_INJECT(SceneObjectComponentProvider(std::shared_ptr<IEcsService> ecsService));

    void Provide(int entity, const engine::Ref<engine::SceneObject>& sceneObject) override;

private:
    std::shared_ptr<IEcsService> _ecsService;
};

}  // namespace CodeBase
