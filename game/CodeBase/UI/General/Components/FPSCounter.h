#pragma once
// Shows the frame rate as a whole number on its text label, averaged over the last 30 frames.
//
// Each frame advances a ring of 30 slots (the first frame writes slot 1, slot 0 first in the
// thirtieth frame), writes 1 / the frame's scaled duration there, and shows the average of all 30
// slots, truncated toward zero and at most the largest int (a rate past that, infinite included,
// shows as the largest int); slots not yet written count as 0, so the reading climbs over the
// first 29 frames. A frame of zero duration (the game paused with a time scale of 0) has no rate:
// it leaves the slots and the label as they are.

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class FPSCounter final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<FPSCounter>& type);

    float GetAverage() const;

protected:
    void Update() override;

private:
    static constexpr int _bufferSize = 30;

    engine::Ref<engine::Text> _fpsText;
    std::array<float, _bufferSize> _frameBuffer{};
    int _frameIndex = 0;
};

}  // namespace CodeBase
