#pragma once
// Event<Args...>: a multicast list of handlers raised synchronously in the order they were added.
//
// Add() returns a token for Remove(); Connect() returns an EventConnection that removes the handler
// when it is destroyed (it may safely outlive the event). During a raise, a removed handler is not
// called after its removal, and a handler added is first called by the next raise.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

namespace detail {
class EventStateBase {
public:
    virtual ~EventStateBase() = default;
    virtual bool Remove(EventToken token) = 0;
};
}  // namespace detail

// Removes its handler when destroyed or reset. Move-only.
class [[nodiscard]] EventConnection {
public:
    EventConnection() = default;
    EventConnection(std::weak_ptr<detail::EventStateBase> state, EventToken token)
        : state_(std::move(state)), token_(token) {}
    EventConnection(EventConnection&& other) noexcept
        : state_(std::move(other.state_)), token_(std::exchange(other.token_, 0)) {}
    EventConnection& operator=(EventConnection&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            token_ = std::exchange(other.token_, 0);
        }
        return *this;
    }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection() { Reset(); }

    void Reset() {
        if (token_ != 0) {
            if (auto state = state_.lock()) {
                state->Remove(token_);
            }
            token_ = 0;
        }
        state_.reset();
    }
    bool Connected() const noexcept { return token_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    EventToken token_ = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Add(Handler handler) { return state_->Add(std::move(handler)); }
    bool Remove(EventToken token) { return state_->Remove(token); }
    EventConnection Connect(Handler handler) {
        const EventToken token = Add(std::move(handler));
        return EventConnection(std::weak_ptr<detail::EventStateBase>(state_), token);
    }

    template <class... A>
    void Raise(A&&... args) const {
        RaiseEach([&](const auto& handler) { handler(args...); });
    }

    // A raise that calls each handler through `call(handler)`: a raiser that must reach every
    // handler even when one throws wraps the call in its guard there.
    template <class Call>
    void RaiseEach(Call&& call) const {
        State& s = *state_;
        // Keep the state alive through the raise, in case a handler destroys the event.
        std::shared_ptr<State> keep = state_;
        RaiseGuard guard{s};
        const std::size_t count = s.entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (s.entries[i].token != 0) {
                call(s.entries[i].handler);
            }
        }
    }

    void Clear() { state_->Clear(); }
    // Handlers currently added (pending ones included, removed ones not).
    std::size_t Count() const noexcept { return state_->Count(); }
    bool Empty() const noexcept { return Count() == 0; }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };

    struct State final : detail::EventStateBase {
        std::vector<Entry> entries;
        std::vector<Entry> pending;  // added during a raise
        EventToken nextToken = 1;
        int depth = 0;
        bool removed = false;

        EventToken Add(Handler handler) {
            const EventToken token = nextToken++;
            (depth > 0 ? pending : entries).push_back(Entry{token, std::move(handler)});
            return token;
        }

        bool Remove(EventToken token) override {
            for (auto it = pending.begin(); it != pending.end(); ++it) {
                if (it->token == token) {
                    pending.erase(it);
                    return true;
                }
            }
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->token == token) {
                    if (depth > 0) {
                        it->token = 0;  // the handler may be running: erase it after the raise
                        removed = true;
                    } else {
                        entries.erase(it);
                    }
                    return true;
                }
            }
            return false;
        }

        void Clear() {
            pending.clear();
            if (depth > 0) {
                for (auto& e : entries) {
                    e.token = 0;
                }
                removed = true;
            } else {
                entries.clear();
            }
        }

        void Settle() {
            if (removed) {
                removed = false;
                std::erase_if(entries, [](const Entry& e) { return e.token == 0; });
            }
            if (!pending.empty()) {
                for (auto& e : pending) {
                    entries.push_back(std::move(e));
                }
                pending.clear();
            }
        }

        std::size_t Count() const noexcept {
            std::size_t n = pending.size();
            for (const auto& e : entries) {
                n += e.token != 0 ? 1 : 0;
            }
            return n;
        }
    };

    // Marks a raise in progress; the last one to end settles the removals and additions made
    // during it.
    struct RaiseGuard {
        explicit RaiseGuard(State& raised) : s(raised) { ++s.depth; }
        RaiseGuard(const RaiseGuard&) = delete;
        RaiseGuard& operator=(const RaiseGuard&) = delete;
        ~RaiseGuard() {
            if (--s.depth == 0) {
                s.Settle();
            }
        }
        State& s;
    };

    std::shared_ptr<State> state_;
};

}  // namespace engine
