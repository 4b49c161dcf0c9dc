#pragma once
// The view component of the leap attack warning: its inner and outer ring, set in the template.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class EnemyLeapAttackNotificationEffectMediator final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<EnemyLeapAttackNotificationEffectMediator>& type);
    // Logs each reference the template left unset.
    void Awake() override;

    const engine::Ref<engine::SpriteRenderer>& InsideCycle() const noexcept { return _insideCycle; }
    const engine::Ref<engine::SpriteRenderer>& OutsideCycle() const noexcept {
        return _outsideCycle;
    }

private:
    engine::Ref<engine::SpriteRenderer> _insideCycle;
    engine::Ref<engine::SpriteRenderer> _outsideCycle;
};

}  // namespace CodeBase
