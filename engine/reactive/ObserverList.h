#pragma once
// The observers of one source, in subscription order, safe to change while being walked: an
// observer added during a walk is first visited by the next walk; one removed during a walk is not
// visited after its removal (its callable stays alive until the walk ends, so an observer may end
// its own subscription from inside its call). Walks may nest. Internal to engine/reactive.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/reactive/ObserverSubscription.h"

namespace engine::detail {

template <class Observer>
class ObserverList final : public ObserverListBase {
public:
    struct Entry {
        std::uint64_t token;
        Observer observer;
    };

    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    ~ObserverList() = default;

    std::uint64_t Add(Observer observer) {
        const std::uint64_t token = nextToken_++;
        (walking_ > 0 ? pending_ : entries_).push_back(Entry{token, std::move(observer)});
        ++live_;
        return token;
    }

    // A handle for the observer added with `token`; `self` owns this list (or contains it).
    static DisposablePtr Handle(const std::shared_ptr<ObserverListBase>& self,
                                std::uint64_t token) {
        return std::make_shared<ObserverSubscription>(self, token);
    }

    void Unsubscribe(std::uint64_t token) noexcept override {
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->token == token) {
                pending_.erase(it);
                --live_;
                return;
            }
        }
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->token == token) {
                if (walking_ > 0) {
                    it->token = 0;
                    removed_ = true;
                } else {
                    entries_.erase(it);
                }
                --live_;
                return;
            }
        }
    }

    void Clear() noexcept {
        pending_.clear();
        if (walking_ > 0) {
            for (Entry& entry : entries_) {
                entry.token = 0;
            }
            removed_ = true;
        } else {
            entries_.clear();
        }
        live_ = 0;
    }

    bool Empty() const noexcept { return live_ == 0; }
    std::size_t Count() const noexcept { return live_; }

    // Calls fn(entry) for every entry present when the walk began and still subscribed, in order,
    // until fn returns false. An exception from fn ends the walk and propagates.
    template <class Fn>
    void ForEach(Fn&& fn) {
        ++walking_;
        struct Guard {
            ObserverList& list;
            ~Guard() {
                if (--list.walking_ == 0) {
                    list.Settle();
                }
            }
        } guard{*this};
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries_[i];
            if (entry.token != 0 && !fn(entry)) {
                break;
            }
        }
    }

private:
    void Settle() {
        if (removed_) {
            removed_ = false;
            std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
        }
        if (!pending_.empty()) {
            for (Entry& entry : pending_) {
                entries_.push_back(std::move(entry));
            }
            pending_.clear();
        }
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;  // added during a walk
    std::uint64_t nextToken_ = 1;
    std::size_t live_ = 0;
    int walking_ = 0;
    bool removed_ = false;
};

}  // namespace engine::detail
