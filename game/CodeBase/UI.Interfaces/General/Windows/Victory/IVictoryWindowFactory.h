#pragma once

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class VictoryWindowMediator;

// Spawns a new view of the template "VictoryWindow" under the window root.
class IVictoryWindowFactory {
public:
    virtual ~IVictoryWindowFactory() = default;

    virtual engine::Task<engine::Ref<VictoryWindowMediator>> SpawnAsync() = 0;
};

}  // namespace CodeBase
