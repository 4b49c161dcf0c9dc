#pragma once

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Transform;
}

namespace CodeBase {

class WaveElement;

// Spawns one wave marker under `parent`.
class IWaveElementFactory {
public:
    virtual ~IWaveElementFactory() = default;

    virtual engine::Task<WaveElement> SpawnAsync(engine::Ref<engine::Transform> parent) = 0;
};

}  // namespace CodeBase
