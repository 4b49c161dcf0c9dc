#pragma once
// Owns the click, touch and swipe modules, created in that order, so their per-frame ticks run in
// that order and before anything subscribed to the per-frame stream later in the run.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Services/Input/IInputService.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class InputService final : public IInputService, public engine::IDisposable {
public:
    InputService();
    ~InputService() override;
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    // The modules stay valid after Dispose (they no longer tick) until the service goes.
    CodeBase::ClickInputModule& ClickInputModule() override;
    CodeBase::TouchInputModule& TouchInputModule() override;
    CodeBase::SwipeInputModule& SwipeInputModule() override;

    void Dispose() override;

private:
    std::unique_ptr<CodeBase::ClickInputModule> _clickInputModule;
    std::unique_ptr<CodeBase::TouchInputModule> _touchInputModule;
    std::unique_ptr<CodeBase::SwipeInputModule> _swipeInputModule;
};

}  // namespace CodeBase
