#pragma once
// The view component on the root of the template "WaveElement": a marker's rectangle and the
// circle outline around it.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class WaveMediator final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<WaveMediator>& type);
    // Logs each reference the template left unset.
    void Awake() override;

    const engine::Ref<engine::Image>& RectangleImage() const noexcept { return _rectangleImage; }
    const engine::Ref<engine::Image>& CycleImage() const noexcept { return _cycleImage; }
    const engine::Ref<engine::RectTransform>& CycleTransform() const noexcept {
        return _cycleTransform;
    }

private:
    engine::Ref<engine::Image> _rectangleImage;
    engine::Ref<engine::Image> _cycleImage;
    engine::Ref<engine::RectTransform> _cycleTransform;
};

}  // namespace CodeBase
