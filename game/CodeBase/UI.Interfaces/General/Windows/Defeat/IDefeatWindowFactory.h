#pragma once

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class DefeatWindowMediator;

// Spawns a new view of the template "DefeatWindow" under the window root.
class IDefeatWindowFactory {
public:
    virtual ~IDefeatWindowFactory() = default;

    virtual engine::Task<engine::Ref<DefeatWindowMediator>> SpawnAsync() = 0;
};

}  // namespace CodeBase
