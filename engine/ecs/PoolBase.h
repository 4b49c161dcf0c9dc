#pragma once
// The type-erased part of a component pool: the sparse table (entity -> slot) that answers Has,
// and the lists of filters that a change of this component may affect. World::GetPoolById hands
// pools out as this type for editor views; systems use the typed Pool<T>.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"

namespace engine {

class Filter;
class IWorldEventListener;
class World;

class PoolBase {
public:
    virtual ~PoolBase();
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;

    // False for any id outside the table (negative ones included).
    bool Has(int entity) const noexcept {
        return static_cast<std::size_t>(entity) < sparseSize_ && sparse_[At(entity)] != 0;
    }
    // Removes the entity's component; does nothing when it has none.
    virtual void Del(int entity) = 0;
    // The entity's component, or nullptr when it has none; valid as long as a reference from
    // Pool<T>::Get would be.
    virtual void* GetRaw(int entity) = 0;

    // The pool's index in its world (World::GetPoolById); -1 for a pool handed out by a destroyed
    // world.
    std::int16_t GetId() const noexcept { return id_; }
    TypeId GetComponentType() const noexcept { return type_; }
    // The component's simple type name ("Health"), for editor views.
    std::string_view GetTypeName() const noexcept { return typeName_; }

protected:
    PoolBase(World* world, std::int16_t id, TypeId type, std::string_view typeName);

    bool HasListeners() const noexcept { return listeners_ != nullptr && !listeners_->empty(); }
    void NotifyListeners(int entity, bool added);
    void GrowSparse(int entity);
    // The world's generations: an id past the end, or with a generation of 0 or less, is not alive.
    bool IsLiveEntity(int entity) const noexcept {
        return gens_ != nullptr && static_cast<std::size_t>(entity) < gens_->size() && (*gens_)[At(entity)] > 0;
    }
    // Out of line, so that each check of Add and Get stays one compare and branch.
    [[noreturn]] void ThrowNotAlive(const char* operation, int entity) const;
    [[noreturn]] void ThrowHasComponent(const char* operation, int entity) const;
    [[noreturn]] void ThrowNoComponent(const char* operation, int entity) const;
    // The world is destroyed: drop every record and every link to the world and its filters.
    virtual void Detach();

    static std::size_t At(int entity) noexcept { return static_cast<std::size_t>(entity); }
    // Converting before subtracting lets the compiler fold the - 1 into the address.
    std::size_t SlotOf(int entity) const noexcept {
        return static_cast<std::size_t>(sparse_[At(entity)]) - 1;
    }
    // SlotOf an entity that must have the component (InvalidOperationException otherwise). The
    // table is read before the test: in a walk over several pools, the compiler keeps every
    // pool's tables in registers only when their reads come before the first branch that can
    // leave the loop.
    std::size_t CheckedSlot(int entity) const {
        const std::uint32_t* const sparse = sparse_.data();
        const std::size_t size = sparseSize_;
        const auto at = At(entity);
        if (at >= size || sparse[at] == 0) [[unlikely]] {
            ThrowNoComponent("Get", entity);
        }
        return static_cast<std::size_t>(sparse[at]) - 1;
    }

    World* world_;                       // nullptr once the world is destroyed
    std::vector<std::uint32_t> sparse_;  // entity -> slot + 1; 0 when the entity has no component
    std::size_t sparseSize_ = 0;         // sparse_.size(), kept beside it: one read instead of two
    std::vector<Filter*> includedBy_;    // filters with this component as an included term
    std::vector<Filter*> excludedBy_;    // filters with this component as an excluded term

private:
    friend class World;

    const std::vector<IWorldEventListener*>* listeners_;  // the world's; nullptr once destroyed
    const std::vector<std::int32_t>* gens_;               // the world's; nullptr once destroyed
    std::int16_t id_;
    TypeId type_;
    std::string_view typeName_;
};

}  // namespace engine
