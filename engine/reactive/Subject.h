#pragma once
// Subject<T>: a hot stream its owner pushes values into. OnNext(v) calls every subscriber
// synchronously, in subscription order (changes to the subscriptions during a call follow
// ObserverList's rules). OnCompleted() calls every subscriber's onCompleted once and drops them;
// afterwards OnNext does nothing and a new subscriber is completed at once. Dispose() drops the
// subscribers without completing them; afterwards nothing is delivered and Subscribe returns an
// empty subscription. An exception from a subscriber propagates to the OnNext caller and the
// remaining subscribers are not called for that value.
//
// A subject may be destroyed by one of its own subscribers during a call.

#include <functional>
#include <memory>
#include <utility>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ObserverList.h"

namespace engine {

template <class T>
class Subject {
public:
    using OnNextFn = std::function<void(const T&)>;
    using OnCompletedFn = std::function<void()>;

    Subject() : state_(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    // Subscribers are dropped without completion; a notification under way stops.
    ~Subject() { state_->observers.Clear(); }

    void OnNext(const T& value) {
        if (state_->ended) {
            return;
        }
        std::shared_ptr<State> keep = state_;  // a subscriber may destroy the subject
        keep->observers.ForEach([&value](typename List::Entry& entry) {
            entry.observer.onNext(value);
            return true;
        });
    }

    void OnCompleted() {
        if (state_->ended) {
            return;
        }
        state_->ended = true;
        std::shared_ptr<State> keep = state_;
        keep->observers.ForEach([](typename List::Entry& entry) {
            if (entry.observer.onCompleted) {
                entry.observer.onCompleted();
            }
            return true;
        });
        keep->observers.Clear();
    }

    [[nodiscard]] DisposablePtr Subscribe(OnNextFn onNext, OnCompletedFn onCompleted = {}) {
        if (state_->ended) {
            if (!state_->disposed && onCompleted) {
                onCompleted();
            }
            return Disposable::Empty();
        }
        const std::uint64_t token =
            state_->observers.Add(Observer{std::move(onNext), std::move(onCompleted)});
        return List::Handle(std::shared_ptr<detail::ObserverListBase>(state_, &state_->observers),
                            token);
    }

    bool HasObservers() const noexcept { return !state_->observers.Empty(); }

    void Dispose() noexcept {
        state_->ended = true;
        state_->disposed = true;
        state_->observers.Clear();
    }

private:
    struct Observer {
        OnNextFn onNext;
        OnCompletedFn onCompleted;
    };
    using List = detail::ObserverList<Observer>;
    struct State {
        List observers;
        bool ended = false;  // completed or disposed
        bool disposed = false;
    };

    std::shared_ptr<State> state_;
};

}  // namespace engine
