#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthDisplayElement.h"

#include <algorithm>
#include <cstddef>

#include "CodeBase/Logic.Interfaces/General/Observers/Hero/IHeroHealthObserver.h"
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthSlotMediator.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace CodeBase {

namespace {
constexpr float kLossDuration = 1.0f;
constexpr float kPunch = 1.1f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
}  // namespace

HeroHealthDisplayElement::HeroHealthDisplayElement(
    std::vector<engine::Ref<HeroHealthSlotMediator>> slots,
    const std::shared_ptr<IHeroHealthObserver>& heroHealthObserver)
    : _slots(std::move(slots)) {
    _disposable = heroHealthObserver->CurrentHealth().Subscribe(
        [this](int health) { OnCurrentHealthChanged(health); });
}

void HeroHealthDisplayElement::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
    }
}

void HeroHealthDisplayElement::OnCurrentHealthChanged(int health) {
    const std::size_t first = static_cast<std::size_t>(std::max(health, 0));
    for (std::size_t i = first; i < _slots.size(); ++i) {
        if (!_slots[i] || !_slots[i]->Icon()) {
            continue;
        }
        const engine::Ref<engine::Image>& icon = _slots[i]->Icon();
        // The fade starts from the alpha the icon has now. Read at the fade's first update, it
        // would already be raised by the colour tween, which runs first in every frame and heads
        // for opaque black, and a transparent slot would show again.
        const float alpha = icon->Color().a;
        engine::DoColor(icon, engine::Color::Black(), kLossDuration);
        engine::DoFade([alpha] { return alpha; },
                       [icon](float value) {
                           engine::Color color = icon->Color();
                           color.a = value;
                           icon->SetColor(color);
                       },
                       icon.Get(), 0.0f, kLossDuration);
        engine::DoPunchScale(icon->GetTransform(), engine::Vector3(kPunch, kPunch, kPunch),
                             kLossDuration, kPunchVibrato, kPunchElasticity);
    }
}

}  // namespace CodeBase
