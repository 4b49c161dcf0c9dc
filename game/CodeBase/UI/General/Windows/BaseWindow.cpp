/*
 * Registers each window at construction and supplies finished tasks as default operations, so a
 * concrete window overrides just what it needs.
 */
#include "CodeBase/UI/General/Windows/BaseWindow.h"

#include "CodeBase/Logic.Interfaces/General/Services/Windows/IWindowService.h"

namespace CodeBase {

BaseWindow::BaseWindow(const std::shared_ptr<IWindowService>& windowService) {
    // The derived part is not constructed yet, so a virtual call during Register would reach the
    // base bodies.
    windowService->Register(this);
}

engine::Task<> BaseWindow::OpenAsync() {
    return engine::Task<>::CompletedTask();
}

engine::Task<> BaseWindow::ShowAsync() {
    return engine::Task<>::CompletedTask();
}

engine::Task<> BaseWindow::HideAsync() {
    return engine::Task<>::CompletedTask();
}

engine::Task<> BaseWindow::CloseAsync() {
    return engine::Task<>::CompletedTask();
}

}  // namespace CodeBase
