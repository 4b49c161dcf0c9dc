/*
 * Loads the defeat template, places an instance under the window root and hands its mediator to
 * DefeatWindow::OpenAsync, which does the check for an empty one.
 */
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindowFactory.h"

#include <string>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Parents/IWindowParentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindowMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {

DefeatWindowFactory::DefeatWindowFactory(
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<IWindowParentProvider> windowParentProvider)
    : _addressableService(std::move(addressableService)),
      _windowParentProvider(std::move(windowParentProvider)) {}

engine::Task<engine::Ref<DefeatWindowMediator>> DefeatWindowFactory::SpawnAsync() {
    // Holds the factory in the coroutine frame, since _windowParentProvider is read after the
    // load.
    const std::shared_ptr<DefeatWindowFactory> self = shared_from_this();
    const std::string key = AddressableConstants::DefeatWindow;
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(key);
    // The test must come before Instantiate, which dereferences the pointer.
    if (!prefab) {
        throw engine::InvalidOperationException("The window template " + key +
                                                " is not a loaded object template");
    }
    // GetParent is called only once the template is there, so a failed load never asks for the
    // root.
    engine::SceneObject* view =
        engine::Object::Instantiate(*prefab, _windowParentProvider->GetParent());
    // A null component becomes an empty reference here and not an error; the instance stays in the
    // scene in that case.
    co_return engine::Ref<DefeatWindowMediator>(view->GetComponent<DefeatWindowMediator>());
}

}  // namespace CodeBase
