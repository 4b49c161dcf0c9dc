#pragma once
// The base of every window: a plain object of the main scene's container that owns at most one
// view. Constructing a window registers it with the window service; concrete windows take
// IWindowService as their first constructor argument and pass it here.
//
// The base bodies of the four operations complete at once and do nothing.

#include <memory>

#include "engine/tasks/Task.h"

namespace CodeBase {

class IWindowService;

class BaseWindow {
public:
    virtual ~BaseWindow() = default;
    BaseWindow(const BaseWindow&) = delete;
    BaseWindow& operator=(const BaseWindow&) = delete;

    virtual engine::Task<> OpenAsync();
    virtual engine::Task<> ShowAsync();
    virtual engine::Task<> HideAsync();
    virtual engine::Task<> CloseAsync();

protected:
    explicit BaseWindow(const std::shared_ptr<IWindowService>& windowService);
};

}  // namespace CodeBase
