#pragma once
// The hero's view component: references set in the hero's template.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class NavigationAgent;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class HeroMediator final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<HeroMediator>& type);
    // Logs each reference the template left unset.
    void Awake() override;

    const engine::Ref<engine::NavigationAgent>& NavigationAgent() const noexcept {
        return _navigationAgent;
    }
    const engine::Ref<engine::Animator>& Animator() const noexcept { return _animator; }
    const engine::Ref<engine::Transform>& CenterPoint() const noexcept { return _centerPoint; }

private:
    engine::Ref<engine::NavigationAgent> _navigationAgent;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _centerPoint;
};

}  // namespace CodeBase
