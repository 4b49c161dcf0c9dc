/*
 * Loads the marker template, instantiates it under the parent and wraps its mediator in a
 * WaveElement. The load is the only suspension, so everything after it runs in one go.
 */
#include "CodeBase/UI/General/Elements/Waves/WaveElementFactory.h"

#include <string>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/UI/General/Elements/Waves/WaveElement.h"
#include "CodeBase/UI/General/Elements/Waves/WaveMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/OperationCanceled.h"

namespace CodeBase {

WaveElementFactory::WaveElementFactory(std::shared_ptr<IAddressableService> addressableService)
    : _addressableService(std::move(addressableService)) {}

engine::Task<WaveElement> WaveElementFactory::SpawnAsync(engine::Ref<engine::Transform> parent) {
    // Holds the factory through the load, so it survives even if its other owners let go
    // meanwhile.
    const std::shared_ptr<WaveElementFactory> self = shared_from_this();
    const std::string key = AddressableConstants::WaveElement;
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(key);
    if (!prefab) {
        throw engine::InvalidOperationException("The template " + key +
                                                " is not a loaded object template");
    }
    // Tested after the load because the parent can vanish during it. A missing template is
    // reported first, even if the parent is gone too.
    if (!parent) {
        throw engine::OperationCanceled();
    }
    engine::SceneObject* marker = engine::Object::Instantiate(*prefab, parent.Get());
    WaveMediator* mediator = marker->GetComponent<WaveMediator>();
    // The component can only be looked up on an instance, so the marker already exists under the
    // parent when this is tested.
    if (!mediator) {
        throw engine::InvalidOperationException("The template " + key + " has no WaveMediator");
    }
    // The WaveElement constructor makes the outline transparent, so the caller receives a marker
    // with no visible outline.
    co_return WaveElement(mediator);
}

}  // namespace CodeBase
