/*
 * Turns a key chosen by the derived factory into a scene object under the window root; SpawnAsync
 * in the header then picks the component from it.
 */
#include "CodeBase/UI/General/Windows/BaseWindowFactory.h"

#include <string>

#include "CodeBase/Logic.Interfaces/General/Providers/Parents/IWindowParentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"

namespace CodeBase {

BaseWindowFactory::BaseWindowFactory(std::shared_ptr<IAddressableService> addressableService,
                                     std::shared_ptr<IWindowParentProvider> windowParentProvider)
    : _addressableService(std::move(addressableService)),
      _windowParentProvider(std::move(windowParentProvider)) {}

engine::Task<engine::Ref<engine::SceneObject>> BaseWindowFactory::SpawnViewAsync() {
    const std::shared_ptr<BaseWindowFactory> self = shared_from_this();
    // AddressableName gives a view of the text; this copy owns it, so the key outlasts the wait
    // and can go into the error message.
    const std::string key(AddressableName());
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(key);
    if (!prefab) {
        throw engine::InvalidOperationException("The window template " + key +
                                                " is not a loaded object template");
    }
    // The parent is asked for after the wait, so the view goes under the root that is current
    // then.
    co_return engine::Object::Instantiate(*prefab, _windowParentProvider->GetParent());
}

}  // namespace CodeBase
