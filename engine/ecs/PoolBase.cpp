/*
 * Holds the out-of-line parts of a pool: growing the sparse table, raising errors and cutting its
 * links to the world. The constructor borrows pointers to the world's listener and generation
 * vectors, which the inline checks read until Detach clears them.
 */
#include "engine/ecs/PoolBase.h"

#include <algorithm>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/ecs/World.h"

namespace engine {

PoolBase::PoolBase(World* world, std::int16_t id, TypeId type, std::string_view typeName)
    : world_(world),
      listeners_(world != nullptr ? &world->listeners_ : nullptr),
      gens_(world != nullptr ? &world->gens_ : nullptr),
      id_(id),
      type_(type),
      typeName_(typeName) {}

PoolBase::~PoolBase() = default;

void PoolBase::NotifyListeners(int entity, bool added) {
    world_->NotifyEntityChanged(entity, id_, added);
}

void PoolBase::GrowSparse(int entity) {
    const auto needed = static_cast<std::size_t>(entity) + 1;
    // Sized to the world's whole generation table, so one growth covers its current ids: entity 5
    // with 512 generations gives 512 entries, new ones 0 (no component).
    sparse_.resize(std::max(needed, world_->gens_.size()), 0u);
    sparseSize_ = sparse_.size();
}

void PoolBase::ThrowNotAlive(const char* operation, int entity) const {
    throw ArgumentException("Pool<" + std::string(typeName_) + ">::" + operation + ": entity " + std::to_string(entity) +
                            " is not alive");
}

void PoolBase::ThrowHasComponent(const char* operation, int entity) const {
    throw InvalidOperationException("Pool<" + std::string(typeName_) + ">::" + operation + ": entity " +
                                    std::to_string(entity) + " already has a " + std::string(typeName_));
}

void PoolBase::ThrowNoComponent(const char* operation, int entity) const {
    throw InvalidOperationException("Pool<" + std::string(typeName_) + ">::" + operation + ": entity " +
                                    std::to_string(entity) + " has no " + std::string(typeName_));
}

void PoolBase::Detach() {
    world_ = nullptr;
    listeners_ = nullptr;
    gens_ = nullptr;
    // Swapping with an empty vector releases the storage; sparseSize_ must drop to 0 too, since
    // Has tests it before reading sparse_.
    std::vector<std::uint32_t>().swap(sparse_);
    sparseSize_ = 0;
    std::vector<Filter*>().swap(includedBy_);
    std::vector<Filter*>().swap(excludedBy_);
}

}  // namespace engine
