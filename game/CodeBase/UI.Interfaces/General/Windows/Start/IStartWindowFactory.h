#pragma once

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class StartWindowMediator;

// Spawns a new view of the template "StartWindow" under the window root.
class IStartWindowFactory {
public:
    virtual ~IStartWindowFactory() = default;

    virtual engine::Task<engine::Ref<StartWindowMediator>> SpawnAsync() = 0;
};

}  // namespace CodeBase
