#pragma once
// The project's pointer and touch input, as events of three modules that each sample once per
// frame. The modules live as long as the service; subscribers remove their handlers before then.

namespace CodeBase {

class ClickInputModule;
class TouchInputModule;
class SwipeInputModule;

class IInputService {
public:
    virtual ~IInputService() = default;

    virtual CodeBase::ClickInputModule& ClickInputModule() = 0;
    virtual CodeBase::TouchInputModule& TouchInputModule() = 0;
    virtual CodeBase::SwipeInputModule& SwipeInputModule() = 0;
};

}  // namespace CodeBase
