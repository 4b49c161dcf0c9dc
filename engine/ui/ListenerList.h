#pragma once
// ListenerList<Args...>: the listeners of a UI event such as a button's click. Listeners run in
// the order they were added; RemoveListener takes the token AddListener returned. A listener
// removed while the list is invoked is not called after its removal; one added is first called
// by the next invocation.

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    EventToken AddListener(Listener listener) { return event_.Add(std::move(listener)); }
    bool RemoveListener(EventToken token) { return event_.Remove(token); }
    void RemoveAllListeners() { event_.Clear(); }
    template <class... A>
    void Invoke(A&&... args) const {
        event_.Raise(std::forward<A>(args)...);
    }
    std::size_t ListenerCount() const noexcept { return event_.Count(); }

private:
    Event<Args...> event_;
};

}  // namespace engine
