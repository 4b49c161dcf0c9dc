/*
 * Supplies the name the base gives to its root.
 */
#include "CodeBase/Logic/General/Providers/Parents/WindowParentProvider.h"

namespace CodeBase {

std::string_view WindowParentProvider::Name() const {
    return "UI - Window";
}

}  // namespace CodeBase
