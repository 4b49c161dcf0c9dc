/*
 * Does nothing on either call, so no container pointer is ever kept.
 */
#include "CodeBase/Logic/General/Services/Debug/DebugService.h"

namespace CodeBase {

void DebugService::RegisterOptionContainer(const void*) {}
void DebugService::UnregisterOptionContainer(const void*) {}

}  // namespace CodeBase
