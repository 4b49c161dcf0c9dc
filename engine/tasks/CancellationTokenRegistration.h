#pragma once
// The handle of a callback registered on a CancellationToken: disposing it, or destroying it,
// unregisters the callback. It may outlive the token's source safely. Move-only.

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
class CancellationState;
}

class [[nodiscard]] CancellationTokenRegistration {
public:
    CancellationTokenRegistration() noexcept = default;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state,
                                  std::uint64_t id) noexcept
        : state_(std::move(state)), id_(id) {}
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
        : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    ~CancellationTokenRegistration() { Dispose(); }

    void Dispose() noexcept;

private:
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
