#pragma once
// An enemy's view component: references set in the enemy's template.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class NavigationAgent;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class EnemyMediator final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<EnemyMediator>& type);
    // Logs each reference the template left unset.
    void Awake() override;

    const engine::Ref<engine::NavigationAgent>& NavigationAgent() const noexcept {
        return _navigationAgent;
    }
    const engine::Ref<engine::Animator>& Animator() const noexcept { return _animator; }

private:
    engine::Ref<engine::NavigationAgent> _navigationAgent;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace CodeBase
