#include "CodeBase/UI/General/Components/FPSCounter.h"

#include <limits>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace CodeBase {

void FPSCounter::Reflect(engine::TypeBuilder<FPSCounter>& type) {
    type.Field("_fpsText", &FPSCounter::_fpsText);
}

ENGINE_REGISTER_COMPONENT(FPSCounter)

float FPSCounter::GetAverage() const {
    float sum = 0.0f;
    for (const float rate : _frameBuffer) {
        sum += rate;
    }
    // Averages rates, not durations: 29 slots at 60 and one at 30 give 1770 / 30 = 59.
    return sum / static_cast<float>(_bufferSize);
}

void FPSCounter::Update() {
    const float deltaTime = engine::Time::DeltaTime();
    if (deltaTime <= 0.0f) {
        return;
    }
    _frameIndex = _frameIndex + 1 == _bufferSize ? 0 : _frameIndex + 1;
    _frameBuffer[static_cast<std::size_t>(_frameIndex)] = 1.0f / deltaTime;
    if (_fpsText) {
        // A frame far shorter than any real one gives a rate past the int range (or an
        // infinite one): the reading stops at the largest int.
        const double average = GetAverage();
        constexpr double kLargest = std::numeric_limits<int>::max();
        _fpsText->SetText(
            std::to_string(static_cast<int>(average < kLargest ? average : kLargest)));
    }
}

}  // namespace CodeBase
