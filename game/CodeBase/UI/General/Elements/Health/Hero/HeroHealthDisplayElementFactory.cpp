/*
 * Builds the row of health icons in one coroutine that suspends twice: once to load the slot
 * template and once to wait for a nonzero maximum health. The slots' mediators are gathered in
 * order and handed, with the observer, to the display element. SpawnAsync and Dispose share the
 * cancellation source, whose token ends the wait and then decides whether slots are made at all.
 */
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthDisplayElementFactory.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Observers/Hero/IHeroHealthObserver.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthDisplayElement.h"
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthSlotMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/FrameAwaitable.h"
#include "engine/tasks/OperationCanceled.h"

namespace CodeBase {

HeroHealthDisplayElementFactory::HeroHealthDisplayElementFactory(
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<IHeroHealthObserver> heroHealthObserver)
    : _addressableService(std::move(addressableService)),
      _heroHealthObserver(std::move(heroHealthObserver)) {}

engine::Task<std::shared_ptr<HeroHealthDisplayElement>> HeroHealthDisplayElementFactory::SpawnAsync(
    engine::Ref<engine::Transform> pivot) {
    // Keeps the factory alive while the coroutine is suspended, since members are read after each
    // co_await.
    const std::shared_ptr<HeroHealthDisplayElementFactory> self = shared_from_this();
    const std::string key = AddressableConstants::HeroHealthSlot;
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(key);
    if (!prefab) {
        throw engine::InvalidOperationException("The template " + key +
                                                " is not a loaded object template");
    }

    // The wait tests the token itself, so a cancellation ends it without an exception. The
    // predicate is made outside the co_await expression: GCC 12 destroys the captures of a lambda
    // made inside one twice.
    const engine::CancellationToken token = _cancellationTokenSource.Token();
    // The predicate copies the observer pointer and the token, so it doesn't depend on the
    // factory. Only a maximum of exactly 0 keeps it waiting; a negative one ends the wait and
    // yields no slots.
    std::function<bool()> heroMissing = [observer = _heroHealthObserver, token] {
        return observer->MaxHealth().Value() == 0 && !token.IsCancellationRequested();
    };
    engine::Task<> wait = engine::WaitWhile(std::move(heroMissing));
    co_await wait;
    // The wait ends the same way for a hero that appeared and for a cancellation, so the token is
    // read again to tell them apart.
    const bool canceled = token.IsCancellationRequested();

    std::vector<engine::Ref<HeroHealthSlotMediator>> slots;
    if (!canceled) {
        // The pivot may have been destroyed while the coroutine was suspended. Nothing suspends
        // after this test, so the loop uses the pivot without repeating it.
        if (!pivot) {
            throw engine::OperationCanceled();
        }
        // The clamp to 0 matters because a negative int cast to size_t becomes a huge count, which
        // reserve would reject with an exception.
        slots.reserve(
            static_cast<std::size_t>(std::max(_heroHealthObserver->MaxHealth().Value(), 0)));
        // The maximum is read again on each pass. With a maximum of 3, i runs 0, 1, 2 and the
        // slots keep that order in the list.
        for (int i = 0; i < _heroHealthObserver->MaxHealth().Value(); ++i) {
            engine::SceneObject* slot = engine::Object::Instantiate(*prefab, pivot.Get());
            HeroHealthSlotMediator* mediator = slot->GetComponent<HeroHealthSlotMediator>();
            if (!mediator) {
                throw engine::InvalidOperationException("The template " + key +
                                                        " has no HeroHealthSlotMediator");
            }
            slots.emplace_back(mediator);
        }
    }
    co_return std::make_shared<HeroHealthDisplayElement>(std::move(slots), _heroHealthObserver);
}

void HeroHealthDisplayElementFactory::Dispose() {
    // Only signals: a waiting spawn sees it at the next test of its predicate and returns
    // normally.
    _cancellationTokenSource.Cancel();
}

}  // namespace CodeBase
