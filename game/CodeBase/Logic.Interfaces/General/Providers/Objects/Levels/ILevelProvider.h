#pragma once

#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "engine/scene/Ref.h"

namespace CodeBase {

class LevelMediator;

class ILevelProvider {
public:
    virtual ~ILevelProvider() = default;

    // The current level's view; empty until the level is registered.
    virtual const engine::IReadOnlyReactiveProperty<engine::Ref<LevelMediator>>& Level() const = 0;
    virtual void Register(LevelMediator* levelMediator) = 0;
};

}  // namespace CodeBase
