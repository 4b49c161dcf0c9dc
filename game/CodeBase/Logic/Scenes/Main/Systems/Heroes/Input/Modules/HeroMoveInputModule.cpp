/*
 * Builds the move input module around a shared handle to the heads-up window.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroMoveInputModule.h"

#include <utility>

namespace CodeBase {

HeroMoveInputModule::HeroMoveInputModule(std::shared_ptr<IHUDWindow> hudWindow)
    : _hudWindow(std::move(hudWindow)) {}

}  // namespace CodeBase
