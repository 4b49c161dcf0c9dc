#pragma once
// Binds the heads-up window into a scene's container, in this order: the wave marker factory, the
// wave row factory, the heads-up factory, then the window itself, created when the container
// starts (it registers with the window service at scene start, and is disposed with the
// container). The hero health slot factory is bound by the scene's installer.

namespace engine {
class Container;
}

namespace CodeBase {

class HUDWindowInstaller {
public:
    static void Install(engine::Container& container);
};

}  // namespace CodeBase
