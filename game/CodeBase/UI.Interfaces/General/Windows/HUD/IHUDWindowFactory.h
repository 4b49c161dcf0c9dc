#pragma once

#include "CodeBase/UI/General/Windows/HUD/HUDWindowReferences.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

// Builds the heads-up view and its elements.
class IHUDWindowFactory {
public:
    virtual ~IHUDWindowFactory() = default;

    virtual engine::Task<HUDWindowReferences> SpawnAsync() = 0;
};

}  // namespace CodeBase
