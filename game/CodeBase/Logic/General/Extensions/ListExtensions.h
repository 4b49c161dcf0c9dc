#pragma once
// Random picks an element at an index drawn uniformly by the engine's generator; on an empty list
// it throws engine::ArgumentException saying that the list is empty.

#include <cstddef>
#include <vector>

#include "engine/core/Random.h"

namespace CodeBase {

class ListExtensions {
public:
    ListExtensions() = delete;

    template <class TValue>
    static TValue Random(const std::vector<TValue>& list) {
        if (list.empty()) {
            ThrowEmpty();
        }
        return list[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(list.size())))];
    }

private:
    [[noreturn]] static void ThrowEmpty();
};

}  // namespace CodeBase
