/*
 * Builds the three input modules, hands them out by reference and passes Dispose on to each in
 * creation order.
 */
#include "CodeBase/Logic/General/Services/Input/InputService.h"

#include "CodeBase/Logic/General/Services/Input/Modules/ClickInputModule.h"
#include "CodeBase/Logic/General/Services/Input/Modules/SwipeInputModule.h"
#include "CodeBase/Logic/General/Services/Input/Modules/TouchInputModule.h"

namespace CodeBase {

// Members are initialised in the order the header declares them, whatever the order of this list,
// so reordering the declarations would change which module is built first.
InputService::InputService()
    : _clickInputModule(std::make_unique<CodeBase::ClickInputModule>()),
      _touchInputModule(std::make_unique<CodeBase::TouchInputModule>()),
      _swipeInputModule(std::make_unique<CodeBase::SwipeInputModule>()) {}

// Defined where the module headers are included, so that unique_ptr deletes complete types.
InputService::~InputService() = default;

CodeBase::ClickInputModule& InputService::ClickInputModule() {
    return *_clickInputModule;
}

CodeBase::TouchInputModule& InputService::TouchInputModule() {
    return *_touchInputModule;
}

CodeBase::SwipeInputModule& InputService::SwipeInputModule() {
    return *_swipeInputModule;
}

void InputService::Dispose() {
    if (_clickInputModule) {
        _clickInputModule->Dispose();
    }
    if (_touchInputModule) {
        _touchInputModule->Dispose();
    }
    if (_swipeInputModule) {
        _swipeInputModule->Dispose();
    }
}

}  // namespace CodeBase
