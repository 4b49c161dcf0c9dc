#include "engine/ecs/PoolBase.h"

#include <algorithm>

#include "engine/ecs/World.h"

namespace engine {

PoolBase::PoolBase(World* world, std::int16_t id, TypeId type, std::string_view typeName)
    : world_(world),
      listeners_(world != nullptr ? &world->listeners_ : nullptr),
      id_(id),
      type_(type),
      typeName_(typeName) {}

PoolBase::~PoolBase() = default;

void PoolBase::NotifyListeners(int entity, bool added) {
    world_->NotifyEntityChanged(entity, id_, added);
}

void PoolBase::GrowSparse(int entity) {
    const auto needed = static_cast<std::size_t>(entity) + 1;
    sparse_.resize(std::max(needed, world_->gens_.size()), 0u);
}

bool PoolBase::IsLiveEntity(int entity) const noexcept {
    return world_ != nullptr && world_->IsEntityAlive(entity);
}

void PoolBase::Detach() {
    world_ = nullptr;
    listeners_ = nullptr;
    std::vector<std::uint32_t>().swap(sparse_);
    std::vector<Filter*>().swap(includedBy_);
    std::vector<Filter*>().swap(excludedBy_);
}

}  // namespace engine
