#pragma once
// The bootstrap scene's bindings: a second tween set-up, render set-up and debug service, made
// when the scene's container starts.

namespace engine {
class Container;
}

namespace CodeBase {

class BootstrapSceneInstaller {
public:
    void InstallBindings(engine::Container& container);

private:
    void BindSystems(engine::Container& container);
};

}  // namespace CodeBase
