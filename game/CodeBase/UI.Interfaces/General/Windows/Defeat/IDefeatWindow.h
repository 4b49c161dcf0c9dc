#pragma once

namespace CodeBase {

// The defeat window, as the container knows it; it has no members of its own.
class IDefeatWindow {
public:
    virtual ~IDefeatWindow() = default;
};

}  // namespace CodeBase
