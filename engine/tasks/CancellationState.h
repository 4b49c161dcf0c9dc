#pragma once
// The shared state behind a CancellationTokenSource and its tokens. Internal to engine/tasks.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/tasks/CancellationTokenRegistration.h"

namespace engine::detail {

class CancellationState {
public:
    bool IsCanceled() const noexcept { return canceled_; }
    bool IsDisposed() const noexcept { return disposed_; }

    // Runs the callbacks newest first, each once. Every callback runs even when one throws; the
    // first error is rethrown afterwards.
    void Cancel();
    // Callbacks are dropped without running and links to parent sources are released.
    void Dispose() noexcept;

    // Pre: not cancelled (a callback on a cancelled state runs at once instead).
    std::uint64_t AddCallback(std::function<void()> callback);
    void RemoveCallback(std::uint64_t id) noexcept;
    void AddLink(CancellationTokenRegistration link) { links_.push_back(std::move(link)); }

private:
    bool canceled_ = false;
    bool disposed_ = false;
    std::uint64_t nextId_ = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks_;
    std::vector<CancellationTokenRegistration> links_;  // on the parents of a linked source
};

}  // namespace engine::detail
