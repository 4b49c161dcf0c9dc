#pragma once

namespace CodeBase {

// Hooks for debug option panels; the game's service does nothing with them.
class IDebugService {
public:
    virtual ~IDebugService() = default;

    virtual void RegisterOptionContainer(const void* container) = 0;
    virtual void UnregisterOptionContainer(const void* container) = 0;
};

}  // namespace CodeBase
