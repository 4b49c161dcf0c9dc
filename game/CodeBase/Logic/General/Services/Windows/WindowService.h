#pragma once
// The registry of the current scene's windows and the record of the windows opened in it.
//
// OpenAsync<T>: the window on top of the stack is hidden first (when it is itself a T by exact
// type, the error "Window <T> is already opened." is logged and it is hidden all the same); then
// the first registered window that is a T (or derives from it) is opened and, once its open has
// finished, pushed on the stack. The stack is never popped. A type with no registered window ends
// the task with the argument error "Not found window type <T>", after the hide. Close<T> closes
// the window and leaves the stack as it is. Names are engine::SimpleTypeName.
//
// The scene-unloaded notification empties the registry and the stack, so every scene starts with
// neither. An open still running when its scene unloads does not push its window on the next
// scene's stack.
//
// Make the service with std::make_shared (containers do): a running open holds the service.

#include <cstdint>
#include <memory>
#include <vector>

#include "CodeBase/Logic.Interfaces/General/Services/Windows/IWindowService.h"
#include "engine/core/Event.h"
#include "engine/reactive/Disposable.h"

namespace engine {
class Scene;
}

namespace CodeBase {

class WindowService final : public IWindowService,
                            public engine::IDisposable,
                            public std::enable_shared_from_this<WindowService> {
public:
    WindowService();

    void Register(BaseWindow* window) override;
    engine::Task<> OpenWindowAsync(const WindowType& type) override;
    engine::Task<> CloseWindowAsync(const WindowType& type) override;

    void Dispose() override;

private:
    BaseWindow* GetWindow(const WindowType& type) const;
    engine::Task<> TryHideLastWindow(const WindowType& type);
    void Clear(engine::Scene& scene);

    std::vector<BaseWindow*> _windows;  // a set, in registration order
    std::vector<BaseWindow*> _queue;    // a stack, the window opened last at the back
    // Counts the scene unloads, so an open that outlives its scene can tell.
    std::uint64_t _sceneGeneration = 0;
    engine::EventConnection _sceneUnloaded;
};

}  // namespace CodeBase
