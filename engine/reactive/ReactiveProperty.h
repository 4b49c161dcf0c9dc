#pragma once
// ReactiveProperty<T>: a value that notifies its subscribers when it changes.
//
// - Subscribe() delivers the current value to the new subscriber at once (before it joins the
//   list; should that delivery change the value, the new value is delivered too), then every
//   change. Subscribers are called synchronously, in subscription order; changes to the
//   subscriptions during a notification follow ObserverList's rules.
// - SetValue() notifies only a real change, as T's operator== sees it (the math vectors compare
//   approximately, so a tiny move is no change). SetValueAndForceNotify() always notifies.
// - A value set during a notification starts a notification of its own; the older one stops, so
//   nobody receives a stale value after a newer one.
// - Dispose() completes every subscriber (onCompleted) and drops them. Afterwards setting changes
//   the value and notifies nobody, and a new subscriber is completed at once without a value.
//   Destroying the property drops its subscribers without completing them (a notification under
//   way stops).
// - An exception from a subscriber propagates to the caller of SetValue; the subscribers after it
//   miss that value.
// - The property may be destroyed by one of its own subscribers during a notification.

#include <functional>
#include <memory>
#include <utility>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "engine/reactive/ObserverList.h"

namespace engine {

template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    using OnNextFn = std::function<void(const T&)>;
    using OnCompletedFn = std::function<void()>;

    ReactiveProperty() : state_(std::make_shared<State>()) {}
    explicit ReactiveProperty(T initial) : state_(std::make_shared<State>(std::move(initial))) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    // Subscribers are dropped without completion; a notification under way stops.
    ~ReactiveProperty() override { state_->observers.Clear(); }

    const T& Value() const override { return state_->value; }

    void SetValue(const T& value) {
        if (!(state_->value == value)) {
            state_->value = value;
            Notify();
        }
    }
    void SetValue(T&& value) {
        if (!(state_->value == value)) {
            state_->value = std::move(value);
            Notify();
        }
    }
    void SetValueAndForceNotify(T value) {
        state_->value = std::move(value);
        Notify();
    }

    [[nodiscard]] DisposablePtr Subscribe(OnNextFn onNext,
                                          OnCompletedFn onCompleted = {}) const override {
        State& state = *state_;
        if (state.disposed) {
            if (onCompleted) {
                onCompleted();
            }
            return Disposable::Empty();
        }
        if (onNext) {
            std::shared_ptr<State> keep = state_;
            std::uint64_t seen;
            do {
                seen = state.version;
                onNext(state.value);
            } while (seen != state.version && !state.disposed);
            if (state.disposed) {
                if (onCompleted) {
                    onCompleted();
                }
                return Disposable::Empty();
            }
        }
        const std::uint64_t token =
            state.observers.Add(Observer{std::move(onNext), std::move(onCompleted)});
        return List::Handle(std::shared_ptr<detail::ObserverListBase>(state_, &state.observers),
                            token);
    }

    bool HasObservers() const noexcept { return !state_->observers.Empty(); }
    bool IsDisposed() const noexcept { return state_->disposed; }

    void Dispose() {
        if (state_->disposed) {
            return;
        }
        state_->disposed = true;
        std::shared_ptr<State> keep = state_;
        keep->observers.ForEach([](typename List::Entry& entry) {
            if (entry.observer.onCompleted) {
                entry.observer.onCompleted();
            }
            return true;
        });
        keep->observers.Clear();
    }

private:
    struct Observer {
        OnNextFn onNext;
        OnCompletedFn onCompleted;
    };
    using List = detail::ObserverList<Observer>;
    struct State {
        State() = default;
        explicit State(T initial) : value(std::move(initial)) {}
        T value{};
        std::uint64_t version = 0;  // counts changes, so an outdated notification can stop
        bool disposed = false;
        List observers;
    };

    void Notify() {
        State& state = *state_;
        const std::uint64_t version = ++state.version;
        if (state.disposed || state.observers.Empty()) {
            return;
        }
        std::shared_ptr<State> keep = state_;  // a subscriber may destroy the property
        state.observers.ForEach([&state, version](typename List::Entry& entry) {
            if (state.version != version) {
                return false;
            }
            if (entry.observer.onNext) {
                entry.observer.onNext(state.value);
            }
            return true;
        });
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
