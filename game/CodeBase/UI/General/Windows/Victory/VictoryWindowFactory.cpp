/*
 * Loads the victory window's template, makes an instance under the window parent and returns the
 * instance's mediator. The load is awaited, so the steps after it may run in a later frame, while
 * the parent is asked for only once the template has arrived.
 */
#include "CodeBase/UI/General/Windows/Victory/VictoryWindowFactory.h"

#include <string>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Parents/IWindowParentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/UI/General/Windows/Victory/VictoryWindowMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {

VictoryWindowFactory::VictoryWindowFactory(
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<IWindowParentProvider> windowParentProvider)
    : _addressableService(std::move(addressableService)),
      _windowParentProvider(std::move(windowParentProvider)) {}

engine::Task<engine::Ref<VictoryWindowMediator>> VictoryWindowFactory::SpawnAsync() {
    // Keeps the factory, and with it both services, alive until the coroutine ends.
    const std::shared_ptr<VictoryWindowFactory> self = shared_from_this();
    // A std::string, so that the error message below can be built by concatenation.
    const std::string key = AddressableConstants::VictoryWindow;
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(key);
    if (!prefab) {
        throw engine::InvalidOperationException("The window template " + key +
                                                " is not a loaded object template");
    }
    engine::SceneObject* view =
        engine::Object::Instantiate(*prefab, _windowParentProvider->GetParent());
    // An empty result is not an error here; VictoryWindow::OpenAsync checks for it and throws.
    co_return engine::Ref<VictoryWindowMediator>(view->GetComponent<VictoryWindowMediator>());
}

}  // namespace CodeBase
