#pragma once

#include "CodeBase/Logic.Interfaces/General/Services/Debug/IDebugService.h"

namespace CodeBase {

// An inert debug service: registrations are accepted and forgotten.
class DebugService final : public IDebugService {
public:
    void RegisterOptionContainer(const void* container) override;
    void UnregisterOptionContainer(const void* container) override;
};

}  // namespace CodeBase
