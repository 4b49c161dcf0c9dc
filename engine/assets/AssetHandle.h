#pragma once
// AssetHandle: one load of the catalogue. Done once the load has finished, in a later frame's
// update than the one that started it; then it holds the asset, or (when the load failed) no
// asset and the load's error. Copies share the load.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"

namespace engine {

struct AssetLoadState {
    std::string key;
    bool done = false;
    bool released = false;
    std::shared_ptr<Object> asset;
    std::exception_ptr error;
    std::vector<std::function<void()>> waiting;

    void Finish();
};

class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetLoadState> state) : state_(std::move(state)) {}

    bool IsValid() const noexcept { return state_ != nullptr && !state_->released; }
    bool IsDone() const noexcept { return state_ && state_->done; }
    const std::string& Key() const;
    // The loaded asset; null while loading, after a failure and after release.
    Object* Result() const noexcept { return state_ ? state_->asset.get() : nullptr; }
    std::shared_ptr<Object> SharedResult() const noexcept { return state_ ? state_->asset : nullptr; }
    template <class T>
    T* ResultAs() const noexcept {
        return dynamic_cast<T*>(Result());
    }
    std::exception_ptr Error() const noexcept { return state_ ? state_->error : nullptr; }

    // Runs `callback` when the load is done (at once, in the caller, when it already is). Run by
    // the catalogue, an exception that leaves it is reported as an uncaught frame error.
    void OnCompleted(std::function<void()> callback) const;
    // Completes with the asset, or fails with the load's error.
    Task<std::shared_ptr<Object>> WaitAsync() const;

    friend bool operator==(const AssetHandle& a, const AssetHandle& b) noexcept { return a.state_ == b.state_; }

private:
    friend class AssetCatalogue;
    std::shared_ptr<AssetLoadState> state_;
};

}  // namespace engine
