/*
 * Builds the strafe input module around a shared handle to the heads-up window.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroStrafeInputModule.h"

#include <utility>

namespace CodeBase {

HeroStrafeInputModule::HeroStrafeInputModule(std::shared_ptr<IHUDWindow> hudWindow)
    : _hudWindow(std::move(hudWindow)) {}

}  // namespace CodeBase
