#pragma once
// The registry of the current scene's windows and the stack of the windows opened in it.
//
// OpenAsync<T>() and Close<T>() stand for the generic interface operations: non-virtual templates
// over the virtual OpenWindowAsync and CloseWindowAsync, which take the window type as a
// WindowType.

#include <string_view>
#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class BaseWindow;

// A window type as the service asks for it: the exact type, the is-a test and the simple name.
struct WindowType {
    const std::type_info& type;
    bool (*isInstance)(const BaseWindow& window);
    std::string_view name;
};

template <class T>
const WindowType& WindowTypeOf() {
    static const WindowType type{
        typeid(T),
        [](const BaseWindow& window) { return dynamic_cast<const T*>(&window) != nullptr; },
        engine::SimpleTypeName<T>()};
    return type;
}

class IWindowService {
public:
    virtual ~IWindowService() = default;

    // Called by BaseWindow's constructor. The window must stay alive while it is registered, that
    // is until the scene it belongs to unloads.
    virtual void Register(BaseWindow* window) = 0;
    virtual engine::Task<> OpenWindowAsync(const WindowType& type) = 0;
    virtual engine::Task<> CloseWindowAsync(const WindowType& type) = 0;

    // Hides the window opened last, then opens the first registered window that is a T and puts
    // it on top of the stack.
    template <class T>
    engine::Task<> OpenAsync() {
        return OpenWindowAsync(WindowTypeOf<T>());
    }
    // Closes the first registered window that is a T; the stack is left as it is.
    template <class T>
    engine::Task<> Close() {
        return CloseWindowAsync(WindowTypeOf<T>());
    }
};

}  // namespace CodeBase
