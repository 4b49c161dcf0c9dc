/*
 * Does its whole job on construction and keeps no state.
 */
#include "CodeBase/Logic/Scenes/Bootstrap/Systems/Setups/TweenSetup.h"

#include "engine/tween/Tween.h"

namespace CodeBase {

TweenSetup::TweenSetup() { engine::Tween::Init(/*safeMode=*/true); }

}  // namespace CodeBase
