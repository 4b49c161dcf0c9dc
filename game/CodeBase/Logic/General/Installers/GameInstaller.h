#pragma once
// The project container's bindings, in the order they are made: formulas, factories, providers,
// services. Starting the container then creates the input, window, scene and entity-world
// services (disposable singles), then the eager objects: the audio service (with the asset
// service, the audio settings provider and the audio factory it takes), the debug service, the
// render set-up, the tween set-up and the crash-reporting start-up.

namespace engine {
class Container;
}

namespace CodeBase {

class GameInstaller {
public:
    void InstallBindings(engine::Container& container);

private:
    void BindFormulas(engine::Container& container);
    void BindFactories(engine::Container& container);
    void BindProviders(engine::Container& container);
    void BindServices(engine::Container& container);
};

}  // namespace CodeBase
