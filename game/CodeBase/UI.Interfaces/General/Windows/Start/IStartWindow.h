#pragma once

#include "engine/core/Event.h"

namespace CodeBase {

// The start window's play signal: raised at most once per window, at the first press of its play
// button, and only when a handler is added at that moment. Add a handler, remove it by its token.
class IStartWindow {
public:
    virtual ~IStartWindow() = default;

    virtual engine::Event<>& OnPlayButtonClick() = 0;
};

}  // namespace CodeBase
