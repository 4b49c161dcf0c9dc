#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroAttackInputModule.h"

#include <utility>

namespace CodeBase {

HeroAttackInputModule::HeroAttackInputModule(std::shared_ptr<IHUDWindow> hudWindow)
    : _hudWindow(std::move(hudWindow)) {}

}  // namespace CodeBase
