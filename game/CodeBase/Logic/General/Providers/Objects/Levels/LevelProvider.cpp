/*
 * Publishes the registered level as a reactive value, wrapped in a reference that doesn't keep it
 * alive.
 */
#include "CodeBase/Logic/General/Providers/Objects/Levels/LevelProvider.h"

#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"

namespace CodeBase {

void LevelProvider::Register(LevelMediator* levelMediator) {
    _level.SetValue(engine::Ref<LevelMediator>(levelMediator));
}

}  // namespace CodeBase
