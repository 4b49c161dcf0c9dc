#pragma once
// The spawn every window factory follows: load the window template by its catalogue key (the
// asset service keeps the load, so later spawns get the same template), instantiate it under the
// window root "UI - Window" keeping the template's local placement (the template brings its own
// canvas), and complete with the view component of type TMediator on the instance's root, or an
// empty reference when the template has none. Every call makes a new view; nothing is retried.
//
// A template that fails to load faults the spawn with the asset service's error; a key that gives
// no object template (a failed load asked for again, or an asset of another type) faults it with
// an InvalidOperationException that names the key.
//
// Factories are made with std::make_shared (containers do): a spawn holds its factory across its
// wait.

#include <memory>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IAddressableService;
class IWindowParentProvider;

class BaseWindowFactory : public std::enable_shared_from_this<BaseWindowFactory> {
public:
    virtual ~BaseWindowFactory() = default;
    BaseWindowFactory(const BaseWindowFactory&) = delete;
    BaseWindowFactory& operator=(const BaseWindowFactory&) = delete;

    // The catalogue key of the window template.
    virtual std::string_view AddressableName() const = 0;

    // The generic operation: a template over the virtual SpawnViewAsync, which makes the view.
    template <class TMediator>
    engine::Task<engine::Ref<TMediator>> SpawnAsync() {
        const engine::Ref<engine::SceneObject> view = co_await SpawnViewAsync();
        co_return engine::Ref<TMediator>(view ? view->template GetComponent<TMediator>() : nullptr);
    }

protected:
    BaseWindowFactory(std::shared_ptr<IAddressableService> addressableService,
                      std::shared_ptr<IWindowParentProvider> windowParentProvider);

    // Loads the template and instantiates it under the window root; completes with the instance.
    virtual engine::Task<engine::Ref<engine::SceneObject>> SpawnViewAsync();

private:
    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<IWindowParentProvider> _windowParentProvider;
};

}  // namespace CodeBase
