#pragma once
// A stream of frame ticks, as returned by Observable::EveryUpdate(), EveryFixedUpdate() and
// Interval(). Each subscription counts its own ticks from 0. Subscribing binds to the engine
// current at that moment (a programmer error when there is none); once that engine shuts down the
// subscription ends, and its handle may outlive the engine safely.

#include <cstdint>
#include <functional>

#include "engine/reactive/Disposable.h"

namespace engine {

class TickStream {
public:
    enum class Kind : std::uint8_t { EveryUpdate, EveryFixedUpdate, Interval };

    TickStream(Kind kind, float period) noexcept : kind_(kind), period_(period) {}

    [[nodiscard]] DisposablePtr Subscribe(std::function<void(std::int64_t)> onNext) const;

private:
    Kind kind_;
    float period_;
};

}  // namespace engine
