#pragma once

#include <string>

#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class ISceneService {
public:
    virtual ~ISceneService() = default;

    // True from the start of a scene load until the switch has been requested.
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsSceneLoading() const = 0;
    // Raises the loading flag at once, waits `delay` seconds of game time, then asks the engine
    // to switch to the scene.
    virtual engine::Task<> LoadAsync(std::string sceneName, float delay) = 0;
};

}  // namespace CodeBase
