#pragma once
// The base of every window: a plain object of the main scene's container that owns at most one
// view. Constructing a window registers it with the window service; concrete windows take
// IWindowService as their first constructor argument and pass it here.
//
// The base bodies of the four operations complete at once and do nothing. A window's view is made
// by its open, not by its constructor: OpenAsync spawns it under the window root, ShowAsync and
// HideAsync activate and deactivate it (it keeps its state), CloseAsync destroys it.
//
// Windows are made with std::make_shared (containers do): an open that waits for its view holds
// its window through shared_from_this(), so a scene that ends during the wait frees nothing under
// it.

#include <memory>

#include "engine/tasks/Task.h"

namespace CodeBase {

class IWindowService;

class BaseWindow : public std::enable_shared_from_this<BaseWindow> {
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
