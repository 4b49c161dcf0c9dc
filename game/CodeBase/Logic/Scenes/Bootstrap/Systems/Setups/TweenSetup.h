#pragma once

namespace CodeBase {

// Initialises the tween library with safe mode on: a tween whose target object has been
// destroyed stops quietly.
class TweenSetup {
public:
    TweenSetup();
};

}  // namespace CodeBase
