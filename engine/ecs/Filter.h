#pragma once
// Filter: the live set of a world's entities that have every included component and none of the
// excluded ones (terms fixed by World::Filter<T>().Inc<U>().Exc<V>().End()).
//
// Order: entities are kept in the order they joined, except that an entity leaving moves the
// last one into its place. When the filter is created, the entities that already match join in
// ascending id order. "First" in game rules means this order; it depends only on the sequence of
// changes, so a replayed run walks the same order.
//
// Walks: `for (int e : *filter)` visits the entities in order. While any walk of the filter is
// in progress (nested walks included) its membership is frozen: joins and leaves caused by
// component changes are held back and applied, in the order they happened, when the last walk
// ends. So a walk visits every entity present at its start exactly once, and nothing else, even
// when the body deletes the component walked over or the entity itself. Pool data is never held
// back: a component deleted during the walk is gone at once, also for entities still to be
// visited. GetEntitiesCount() and operator[] see the frozen membership during a walk.
//
// Once its world is destroyed the filter is empty and stays so; a walk in progress at that
// moment ends after the current entity.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class World;

class Filter : public std::enable_shared_from_this<Filter> {
public:
    struct Sentinel {};

    // Holds a walk of the filter (and the filter itself) for as long as it exists. It holds the
    // filter by a plain pointer: the filter keeps itself alive while walked (see BeginWalk), so a
    // walk whose body may throw costs no more than one that cannot.
    class Iterator {
    public:
        Iterator(Iterator&& other) noexcept
            : filter_(std::exchange(other.filter_, nullptr)), index_(other.index_) {}
        Iterator& operator=(Iterator&& other) noexcept {
            if (this != &other) {
                Release();
                filter_ = std::exchange(other.filter_, nullptr);
                index_ = other.index_;
            }
            return *this;
        }
        Iterator(const Iterator&) = delete;
        Iterator& operator=(const Iterator&) = delete;
        ~Iterator() { Release(); }

        int operator*() const { return filter_->dense_[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(Sentinel) const noexcept { return index_ >= filter_->dense_.size(); }

    private:
        friend class Filter;
        explicit Iterator(Filter* filter) : filter_(filter) { filter_->BeginWalk(); }
        void Release() noexcept {
            if (filter_ != nullptr) {
                std::exchange(filter_, nullptr)->EndWalk();
            }
        }

        Filter* filter_;
        std::size_t index_ = 0;
    };

    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    Iterator begin() { return Iterator(this); }
    Sentinel end() const noexcept { return {}; }

    int GetEntitiesCount() const noexcept { return static_cast<int>(dense_.size()); }
    // The entity at a position of the filter's order; ArgumentOutOfRangeException unless index is
    // in 0..GetEntitiesCount()-1.
    int operator[](int index) const {
        const int* const dense = dense_.data();  // read before the test, as in Pool::Get
        if (static_cast<std::size_t>(index) >= dense_.size()) [[unlikely]] {
            ThrowIndexOutOfRange(index);
        }
        return dense[static_cast<std::size_t>(index)];
    }

private:
    friend class World;
    template <class T>
    friend class Pool;

    struct Change {
        int entity;
        bool joins;
    };

    // Each excluded component an entity holds adds this to its count; each included one adds 1.
    // So an entity matches when its count equals the number of included terms.
    static constexpr std::uint16_t kExcludedStep = 256;

    Filter(World* world, std::size_t includedTerms, int capacity, std::size_t tableSize);

    static std::size_t At(int entity) noexcept { return static_cast<std::size_t>(entity); }
    bool Contains(int entity) const noexcept {
        return static_cast<std::size_t>(entity) < sparse_.size() && sparse_[At(entity)] != 0;
    }

    // Called by the pools of the terms after the entity's component was added or removed. The
    // tables cover every id of the world's entity table.
    void OnIncludedAdded(int entity) {
        if (++counts_[At(entity)] == matchCount_) {
            Join(entity);
        }
    }
    void OnIncludedRemoved(int entity) {
        if (counts_[At(entity)]-- == matchCount_) {
            Leave(entity);
        }
    }
    void OnExcludedAdded(int entity) {
        if (counts_[At(entity)] == matchCount_) {
            Leave(entity);
        }
        counts_[At(entity)] = static_cast<std::uint16_t>(counts_[At(entity)] + kExcludedStep);
    }
    void OnExcludedRemoved(int entity) {
        counts_[At(entity)] = static_cast<std::uint16_t>(counts_[At(entity)] - kExcludedStep);
        if (counts_[At(entity)] == matchCount_) {
            Join(entity);
        }
    }

    void Join(int entity) {
        if (walks_ > 0) {
            heldBack_.push_back({entity, true});
        } else {
            Insert(entity);
        }
    }
    void Leave(int entity) {
        if (walks_ > 0) {
            heldBack_.push_back({entity, false});
        } else {
            Erase(entity);
        }
    }
    void Insert(int entity) {
        assert(!Contains(entity) && "Filter: the entity is already a member");
        dense_.push_back(entity);
        sparse_[At(entity)] = static_cast<std::uint32_t>(dense_.size());
    }
    void Erase(int entity) {
        assert(Contains(entity) && "Filter: the entity is not a member");
        const std::size_t index = static_cast<std::size_t>(sparse_[At(entity)]) - 1;
        const int last = dense_.back();
        dense_[index] = last;
        sparse_[At(last)] = static_cast<std::uint32_t>(index + 1);
        dense_.pop_back();
        sparse_[At(entity)] = 0;
    }
    [[noreturn]] void ThrowIndexOutOfRange(int index) const;
    // The world's entity table grew.
    void Resize(std::size_t tableSize);
    void ApplyHeldBack();
    // The first walk to begin takes a reference to the filter, the last to end drops it (after
    // applying the held-back changes), so the filter outlives its walks.
    void BeginWalk();
    void EndWalk() noexcept;
    void Detach();

    World* world_;  // nullptr once the world is destroyed
    std::uint16_t matchCount_;
    std::vector<std::uint16_t> counts_;  // per entity id, see kExcludedStep
    std::vector<int> dense_;             // members in the filter's order
    std::vector<std::uint32_t> sparse_;  // entity -> position + 1; 0 when not a member
    std::vector<Change> heldBack_;
    int walks_ = 0;
    std::shared_ptr<Filter> walked_;  // this filter, while walks_ > 0
};

}  // namespace engine
