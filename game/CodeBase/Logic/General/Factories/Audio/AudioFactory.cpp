/*
 * Loads the template, copies it into the scene and returns a reference to the copy's audio
 * component. The checks follow that order, since each step uses the result of the one before.
 */
#include "CodeBase/Logic/General/Factories/Audio/AudioFactory.h"

#include <string>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {

AudioFactory::AudioFactory(std::shared_ptr<IAddressableService> addressableService)
    : _addressableService(std::move(addressableService)) {}

engine::Task<engine::Ref<engine::AudioSource>> AudioFactory::SpawnAudioSourceAsync() {
    // Copies the shared pointer into the coroutine's parameter, which keeps the service alive
    // while the load is awaited.
    return SpawnAsync(_addressableService);
}

// Static, with the service as a parameter: the factory may go while the template loads.
engine::Task<engine::Ref<engine::AudioSource>> AudioFactory::SpawnAsync(
    std::shared_ptr<IAddressableService> addressableService) {
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await addressableService->LoadAsync<engine::SceneObject>(
            AddressableConstants::AudioSource);
    // A load may finish without an error and still give null, which must be caught before the
    // dereference below.
    if (!prefab) {
        throw engine::InvalidOperationException(std::string("No object template under the key \"") +
                                                AddressableConstants::AudioSource + "\"");
    }
    engine::SceneObject* instance = engine::Object::Instantiate(*prefab);
    // Looked up on the copy, because a component of the template would not belong to the object in
    // the scene.
    auto* source = instance->GetComponent<engine::AudioSource>();
    if (!source) {
        // The copy already exists in the scene and the caller gets no reference to it on failure,
        // so it has to be removed before the throw.
        engine::Object::Destroy(instance);
        throw engine::InvalidOperationException(std::string("The template \"") +
                                                AddressableConstants::AudioSource +
                                                "\" has no AudioSource on its root");
    }
    co_return engine::Ref<engine::AudioSource>(source);
}

}  // namespace CodeBase
