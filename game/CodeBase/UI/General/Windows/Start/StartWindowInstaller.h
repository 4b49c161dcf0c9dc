#pragma once
// Binds the start window into a scene's container: its factory, then the window itself, created
// when the container starts so that it registers with the window service at scene start.

namespace engine {
class Container;
}

namespace CodeBase {

class StartWindowInstaller {
public:
    static void Install(engine::Container& container);
};

}  // namespace CodeBase
