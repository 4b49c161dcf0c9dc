#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Transform;
}

namespace CodeBase {

class HeroHealthDisplayElement;

// Builds the hero's health slots under `pivot`, one per health point, once the hero exists.
class IHeroHealthDisplayElementFactory {
public:
    virtual ~IHeroHealthDisplayElementFactory() = default;

    virtual engine::Task<std::shared_ptr<HeroHealthDisplayElement>> SpawnAsync(
        engine::Ref<engine::Transform> pivot) = 0;
};

}  // namespace CodeBase
