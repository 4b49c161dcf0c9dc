#pragma once
// The main scene's container bindings, in the order they are made: the scene run's lifetime
// (SceneLifetime, which the spawn and warning factories take so that their work ends with the
// run), formulas, providers, factories, windows (through the start, heads-up, victory and defeat
// window installers), presenters, observers, systems. Every class is a single bound to its
// interfaces (and to engine::IDisposable where it has it); StartWindowPresenter is bound to
// itself.
//
// The order is the scene's schedule. Starting the container creates the eager disposable
// bindings, then the other disposable ones, then the other eager ones, each pass in binding order
// and each instance after its missing constructor arguments; since every per-frame system and
// observer subscribes in its constructor, this fixes the per-frame order: the knife, strafe, boss
// health and hero health observers, the fight and defeat observers, the entity systems from
// movement speed to block bobbing, the camera's current state, then the time intervals. Every
// window registers before StartWindowPresenter asks for the start window, and the wave runner is
// ready before the victory observer subscribes to it. Disposal runs in the reverse of binding
// order. The enemy formulas, the warning-effect factories and the wave-cycles settings provider
// are made only on request (the last one never is).

namespace engine {
class Container;
}

namespace CodeBase {

class MainSceneInstaller {
public:
    MainSceneInstaller() = default;

    void InstallBindings(engine::Container& container);

private:
    void BindFormulas(engine::Container& container);
    void BindProviders(engine::Container& container);
    void BindFactories(engine::Container& container);
    void BindWindows(engine::Container& container);
    void BindPresenters(engine::Container& container);
    void BindObservers(engine::Container& container);
    void BindSystems(engine::Container& container);
};

}  // namespace CodeBase
