#pragma once
// Holds the level of the main scene: Level is empty until Register, then the registered level's
// view (a later Register replaces it). The value reads as empty again once the level's object is
// destroyed.

#include "CodeBase/Logic.Interfaces/General/Providers/Objects/Levels/ILevelProvider.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class LevelProvider final : public ILevelProvider {
public:
    LevelProvider() = default;

    const engine::IReadOnlyReactiveProperty<engine::Ref<LevelMediator>>& Level() const override {
        return _level;
    }
    void Register(LevelMediator* levelMediator) override;

private:
    engine::ReactiveProperty<engine::Ref<LevelMediator>> _level;
};

}  // namespace CodeBase
