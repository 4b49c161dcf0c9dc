#pragma once
// The view component on the root of the template "StartWindow".

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class StartWindowMediator final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<StartWindowMediator>& type);
    // Logs each reference the template left unset.
    void Awake() override;

    const engine::Ref<engine::Button>& PlayButton() const noexcept { return _playButton; }

private:
    engine::Ref<engine::Button> _playButton;
};

}  // namespace CodeBase
