#pragma once
// The handle of one subscription to an observer list (subjects, reactive properties, frame
// streams). Disposing it, or releasing its last reference, ends the subscription; it may outlive
// the list it refers to (and the engine) safely.

#include <cstdint>
#include <memory>

#include "engine/reactive/Disposable.h"

namespace engine {

namespace detail {
class ObserverListBase {
public:
    virtual void Unsubscribe(std::uint64_t token) noexcept = 0;

protected:
    ~ObserverListBase() = default;
};
}  // namespace detail

class ObserverSubscription final : public IDisposable {
public:
    ObserverSubscription(std::weak_ptr<detail::ObserverListBase> list, std::uint64_t token) noexcept
        : list_(std::move(list)), token_(token) {}
    ObserverSubscription(const ObserverSubscription&) = delete;
    ObserverSubscription& operator=(const ObserverSubscription&) = delete;
    ~ObserverSubscription() override { Dispose(); }

    void Dispose() override;

private:
    std::weak_ptr<detail::ObserverListBase> list_;
    std::uint64_t token_;
};

}  // namespace engine
