/*
 * Supplies the name the base gives to its root.
 */
#include "CodeBase/Logic/General/Providers/Parents/GameParentProvider.h"

namespace CodeBase {

std::string_view GameParentProvider::Name() const {
    return "Game - Objects";
}

}  // namespace CodeBase
