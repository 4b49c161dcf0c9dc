/*
 * Runs clean-up actions once, detaching them from their owner before calling out.
 */
#include "engine/reactive/Disposable.h"

namespace engine {

DisposablePtr Disposable::Create(std::function<void()> action) {
    return std::make_shared<Disposable>(std::move(action));
}

DisposablePtr Disposable::Empty() { return std::make_shared<Disposable>(nullptr); }

void Disposable::Dispose() {
    if (action_) {
        // A Dispose() made from inside the action finds action_ already empty.
        auto action = std::move(action_);
        action_ = nullptr;
        action();
    }
}

void CompositeDisposable::Add(DisposablePtr item) {
    if (!item) {
        return;
    }
    if (disposed_) {
        item->Dispose();
        return;
    }
    items_.push_back(std::move(item));
}

void CompositeDisposable::Clear() {
    // The loop walks a local list, so an action may call Add() meanwhile.
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items) {
        item->Dispose();
    }
}

void CompositeDisposable::Dispose() {
    if (disposed_) {
        return;
    }
    // Set first, so items added during Clear() are disposed, not kept.
    disposed_ = true;
    Clear();
}

}  // namespace engine
