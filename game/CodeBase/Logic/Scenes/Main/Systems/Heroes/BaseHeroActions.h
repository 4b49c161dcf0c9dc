#pragma once

namespace CodeBase {

// A switchable set of hero actions with the frame of its last use. Nothing derives from it.
class BaseHeroActions {
public:
    virtual ~BaseHeroActions() = default;

    virtual void Enable() {}
    virtual void Disable() {}

    int Frame = 0;
    bool IsActive = false;
};

}  // namespace CodeBase
