#pragma once

namespace CodeBase {

// The victory window, as the container knows it; it has no members of its own.
class IVictoryWindow {
public:
    virtual ~IVictoryWindow() = default;
};

}  // namespace CodeBase
