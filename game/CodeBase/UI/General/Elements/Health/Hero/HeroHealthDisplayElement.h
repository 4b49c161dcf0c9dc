#pragma once
// The hero's health slots: slot i stands for health point i + 1. At every CurrentHealth value
// (the current one at construction included) every slot at or above the health, those lost
// earlier included, gets three tweens on its icon at once, without stopping earlier ones: colour
// to opaque black, alpha to 0 and a scale punch of (1.1, 1.1, 1.1) (vibrato 10, elasticity 1), each
// over 1 s. The fade runs after the colour tween in every frame and starts from the alpha the
// icon has at the loss, so the icon darkens while it fades, a slot still fading goes on down from
// where it stands and a slot already transparent stays at 0 in every frame. Nothing restores a
// slot.
//
// Dispose ends the subscription; running tweens go on.

#include <memory>
#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/scene/Ref.h"

namespace CodeBase {

class HeroHealthSlotMediator;
class IHeroHealthObserver;

class HeroHealthDisplayElement final : public engine::IDisposable {
public:
    HeroHealthDisplayElement(std::vector<engine::Ref<HeroHealthSlotMediator>> slots,
                             const std::shared_ptr<IHeroHealthObserver>& heroHealthObserver);
    HeroHealthDisplayElement(const HeroHealthDisplayElement&) = delete;
    HeroHealthDisplayElement& operator=(const HeroHealthDisplayElement&) = delete;

    void Dispose() override;

    const std::vector<engine::Ref<HeroHealthSlotMediator>>& Slots() const noexcept {
        return _slots;
    }

private:
    void OnCurrentHealthChanged(int health);

    engine::DisposablePtr _disposable;
    std::vector<engine::Ref<HeroHealthSlotMediator>> _slots;
};

}  // namespace CodeBase
