#pragma once
// Random picks an element at an index drawn uniformly by the engine's generator; on an empty
// array it throws engine::ArgumentException saying that the array is empty. Fill sets every
// element, from index 0 up.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Random.h"

namespace CodeBase {

class ArrayExtensions {
public:
    ArrayExtensions() = delete;

    template <class TValue>
    static TValue Random(std::span<const TValue> array) {
        if (array.empty()) {
            ThrowEmpty();
        }
        return array[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(array.size())))];
    }
    template <class TValue>
    static TValue Random(const std::vector<TValue>& array) {
        return Random(std::span<const TValue>(array));
    }

    template <class TValue>
    static void Fill(std::span<TValue> array, const TValue& value) {
        for (TValue& element : array) {
            element = value;
        }
    }
    template <class TValue>
    static void Fill(std::vector<TValue>& array, const TValue& value) {
        Fill(std::span<TValue>(array), value);
    }

private:
    [[noreturn]] static void ThrowEmpty();
};

}  // namespace CodeBase
