#pragma once
// Pool<T>: the components of one type in one world, stored by value in a dense array with a
// sparse index table (entity -> slot). A deleted component's slot is reset to T() at once (so
// whatever it held is released) and reused by a later Add.
//
// References: a reference from Add or Get stays valid until that component is deleted or the
// next Add to this pool (which may grow the storage). Deleting other entities' components does
// not move it.
//
// Once the world is destroyed the pool is empty and stays so: Has is false, Del does nothing,
// and Add stores nothing and returns a throwaway value-initialised record (so a system that
// still runs for a moment after a scene load writes into nothing).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/ecs/Filter.h"
#include "engine/ecs/PoolBase.h"

namespace engine {

template <class T>
class Pool final : public PoolBase {
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>,
                  "a component type is a plain type, without const, volatile or reference");
    static_assert(std::is_default_constructible_v<T> && std::is_move_assignable_v<T>,
                  "a component must be default constructible and move assignable");

public:
    // Gives the entity a value-initialised component (fields zero, false or empty). The entity
    // must be alive (ArgumentException) and must not have one already (InvalidOperationException).
    T& Add(int entity) {
        if (world_ == nullptr) {
            scratch_.emplace();
            return *scratch_;
        }
        if (!IsLiveEntity(entity)) [[unlikely]] {
            ThrowNotAlive("Add", entity);
        }
        if (static_cast<std::size_t>(entity) >= sparseSize_) {
            GrowSparse(entity);
        } else if (sparse_[At(entity)] != 0) [[unlikely]] {
            ThrowHasComponent("Add", entity);
        }
        std::uint32_t slot;
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(items_.size());
            items_.emplace_back();
        }
        sparse_[At(entity)] = slot + 1;
        for (Filter* filter : includedBy_) {
            filter->OnIncludedAdded(entity);
        }
        for (Filter* filter : excludedBy_) {
            filter->OnExcludedAdded(entity);
        }
        if (HasListeners()) {
            NotifyListeners(entity, true);
        }
        return items_[slot];
    }

    // The entity's component; InvalidOperationException when it has none.
    T& Get(int entity) { return items_.data()[CheckedSlot(entity)]; }
    const T& Get(int entity) const { return items_.data()[CheckedSlot(entity)]; }

    void Del(int entity) override {
        if (!Has(entity)) {
            return;
        }
        const std::uint32_t slot = sparse_[At(entity)] - 1;
        sparse_[At(entity)] = 0;
        items_[slot] = T();
        freeSlots_.push_back(slot);
        for (Filter* filter : includedBy_) {
            filter->OnIncludedRemoved(entity);
        }
        for (Filter* filter : excludedBy_) {
            filter->OnExcludedRemoved(entity);
        }
        if (HasListeners()) {
            NotifyListeners(entity, false);
        }
    }

    void* GetRaw(int entity) override { return Has(entity) ? &Get(entity) : nullptr; }

private:
    friend class World;

    static constexpr std::size_t kInitialCapacity = 512;

    Pool(World* world, std::int16_t id) : PoolBase(world, id, TypeIdOf<T>(), SimpleTypeName<T>()) {
        if (world != nullptr) {
            items_.reserve(kInitialCapacity);
            freeSlots_.reserve(kInitialCapacity);
        }
    }

    void Detach() override {
        std::vector<T>().swap(items_);
        std::vector<std::uint32_t>().swap(freeSlots_);
        PoolBase::Detach();
    }

    std::vector<T> items_;
    std::vector<std::uint32_t> freeSlots_;
    std::optional<T> scratch_;  // what Add returns once the world is destroyed
};

}  // namespace engine
