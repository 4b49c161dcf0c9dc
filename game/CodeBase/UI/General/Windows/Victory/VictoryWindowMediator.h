#pragma once
// The view component on the root of the template "VictoryWindow".

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class VictoryWindowMediator final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<VictoryWindowMediator>& type);
    // Logs each reference the template left unset.
    void Awake() override;

    const engine::Ref<engine::Button>& ReloadButton() const noexcept { return _reloadButton; }

private:
    engine::Ref<engine::Button> _reloadButton;
};

}  // namespace CodeBase
