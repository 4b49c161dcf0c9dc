#pragma once

#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace CodeBase {

// Named countdowns, each attached to a scene object, used as cooldowns by the behaviour trees.
class ITimeIntervalSystem {
public:
    virtual ~ITimeIntervalSystem() = default;

    // Starts a new countdown beside any already running for the same object and id.
    virtual void Register(engine::Ref<engine::SceneObject> attachedObject, std::string id,
                          float seconds) = 0;
    // True while any countdown of that object (by the engine's object equality) and id runs.
    virtual bool HasInterval(const engine::Ref<engine::SceneObject>& attachedObject,
                             const std::string& id) const = 0;
};

}  // namespace CodeBase
