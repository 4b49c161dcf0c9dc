#pragma once
// A view component exposing a knife bar's filled image; the heads-up window takes its bars from
// its own view component instead.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class KnifeItemElementMediator final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<KnifeItemElementMediator>& type);
    // Logs each reference the template left unset.
    void Awake() override;

    const engine::Ref<engine::Image>& ProgressBar() const noexcept { return _progressBar; }

private:
    engine::Ref<engine::Image> _progressBar;
};

}  // namespace CodeBase
