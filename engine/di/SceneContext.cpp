/*
 * Ends the held container's life together with the component's.
 */
#include "engine/di/SceneContext.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Errors.h"
#include "engine/di/Container.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SceneContext)

void SceneContext::OnDestroy() {
    if (container_) {
        // Emptied before Dispose, so a re-entrant call finds null.
        std::shared_ptr<Container> container = std::move(container_);
        container->Dispose();
    }
}

}  // namespace engine
