/*
 * Links an entity to the animator of its view object.
 */
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/AnimatorComponentProvider.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Views/AnimatorComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"

namespace CodeBase {

AnimatorComponentProvider::AnimatorComponentProvider(std::shared_ptr<IEcsService> ecsService)
    : _ecsService(std::move(ecsService)) {}

// The pool's new record is replaced by one made from the reference as passed, with no check for an
// empty one.
void AnimatorComponentProvider::Provide(int entity, const engine::Ref<engine::Animator>& animator) {
    _ecsService->GetPool<AnimatorComponent>()->Add(entity) = AnimatorComponent(animator);
}

}  // namespace CodeBase
