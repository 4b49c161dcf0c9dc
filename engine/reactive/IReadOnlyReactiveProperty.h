#pragma once
// A value that can be read and watched but not set by its holder.

#include <functional>

#include "engine/reactive/Disposable.h"

namespace engine {

template <class T>
class IReadOnlyReactiveProperty {
public:
    virtual ~IReadOnlyReactiveProperty() = default;

    virtual const T& Value() const = 0;
    // Delivers the current value at once, then every change; onCompleted runs when the property
    // is disposed.
    [[nodiscard]] virtual DisposablePtr Subscribe(std::function<void(const T&)> onNext,
                                                  std::function<void()> onCompleted = {}) const = 0;
};

}  // namespace engine
