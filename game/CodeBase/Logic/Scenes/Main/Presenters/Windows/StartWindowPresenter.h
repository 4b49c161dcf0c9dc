#pragma once
// Asks the window service to open the start window when it is constructed (the task is dropped:
// an opening error is reported as unobserved). Created after every window has registered.

#include <memory>

#include "engine/di/Inject.h"

namespace CodeBase {

class IWindowService;

class StartWindowPresenter final {
public:
    ENGINE_INJECT(StartWindowPresenter(std::shared_ptr<IWindowService> windowService));
};

}  // namespace CodeBase
