/*
 * Ties two observer lists to engine hooks: each hook run walks its list, passing every live
 * subscriber its own tick count, until Shutdown() removes the hooks and empties both lists.
 */
#include "engine/reactive/FrameStreams.h"

#include <exception>

#include "engine/core/Errors.h"

namespace engine {

FrameStreams::FrameStreams(Engine& engine) : engine_(engine) {
    updateHook_ = engine_.AddHook(FrameSlot::EveryUpdate, [this] { Walk(*update_); });
    fixedHook_ = engine_.AddHook(FrameSlot::FixedStep, [this] { Walk(*fixedUpdate_); });
}

FrameStreams::~FrameStreams() {
    Shutdown();
}

void FrameStreams::Shutdown() {
    if (shutDown_) {
        return;
    }
    // The destructor calls this again, so the flag keeps the hooks from being removed twice.
    shutDown_ = true;
    engine_.RemoveHook(updateHook_);
    engine_.RemoveHook(fixedHook_);
    update_->Clear();
    fixedUpdate_->Clear();
}

DisposablePtr FrameStreams::Subscribe(const std::shared_ptr<List>& list, OnTick onTick) {
    // After shutdown no hook walks the lists, so nothing is added.
    if (shutDown_ || !onTick) {
        return Disposable::Empty();
    }
    const std::uint64_t token = list->Add(Subscriber{std::move(onTick), 0});
    return List::Handle(list, token);
}

void FrameStreams::Walk(List& list) {
    list.ForEach([&list](List::Entry& entry) {
        try {
            entry.observer.onTick(entry.observer.count++);
        } catch (...) {
            ReportUncaughtError(std::current_exception(), ErrorSource::Frame);
            list.Unsubscribe(entry.token);
        }
        // True continues the walk, after a caught exception as well.
        return true;
    });
}

}  // namespace engine
