#pragma once
// The view component on the root of the template "HeroHealthSlot": one health point's icon.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class HeroHealthSlotMediator final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<HeroHealthSlotMediator>& type);
    // Logs each reference the template left unset.
    void Awake() override;

    const engine::Ref<engine::Image>& Icon() const noexcept { return _icon; }

private:
    engine::Ref<engine::Image> _icon;
};

}  // namespace CodeBase
