/*
 * Opens and closes registered windows and records the order in which they were opened. An open
 * hides the last window, looks up the requested one, awaits its opening and only then records it.
 * Both lists hold raw pointers, so the unload handler empties them and advances a counter that
 * running opens compare.
 */
#include "CodeBase/Logic/General/Services/Windows/WindowService.h"

#include <algorithm>
#include <string>

#include "CodeBase/UI/General/Windows/BaseWindow.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace CodeBase {

WindowService::WindowService() {
    _sceneUnloaded = engine::SceneManager::Instance().SceneUnloaded().Connect(
        [this](engine::Scene& scene) { Clear(scene); });
}

void WindowService::Register(BaseWindow* window) {
    if (std::find(_windows.begin(), _windows.end(), window) == _windows.end()) {
        _windows.push_back(window);
    }
}

engine::Task<> WindowService::OpenWindowAsync(const WindowType& type) {
    // Throws std::bad_weak_ptr when no shared_ptr owns the service.
    const std::shared_ptr<WindowService> self = shared_from_this();
    co_await TryHideLastWindow(type);
    // Looked up after the hide, because the scene may unload during that wait and a pointer taken
    // earlier could dangle; with the registry emptied, GetWindow throws instead.
    BaseWindow* window = GetWindow(type);
    // Taken after the hide, so only an unload during the opening itself prevents the push, for
    // example 3 noted here and 4 found after the wait.
    const std::uint64_t generation = _sceneGeneration;
    co_await window->OpenAsync();
    if (generation == _sceneGeneration) {
        _queue.push_back(window);
    }
}

engine::Task<> WindowService::CloseWindowAsync(const WindowType& type) {
    // Nothing of the service is touched after the wait.
    BaseWindow* window = GetWindow(type);
    co_await window->CloseAsync();
}

void WindowService::Dispose() {
    _sceneUnloaded.Reset();
}

BaseWindow* WindowService::GetWindow(const WindowType& type) const {
    for (BaseWindow* window : _windows) {
        if (type.isInstance(*window)) {
            return window;
        }
    }
    throw engine::ArgumentException("Not found window type " + std::string(type.name));
}

engine::Task<> WindowService::TryHideLastWindow(const WindowType& type) {
    if (_queue.empty()) {
        co_return;
    }
    BaseWindow* last = _queue.back();
    if (typeid(*last) == type.type) {
        engine::Log::Error("Window " + std::string(type.name) + " is already opened.");
    }
    co_await last->HideAsync();
}

void WindowService::Clear(engine::Scene&) {
    _windows.clear();
    _queue.clear();
    ++_sceneGeneration;
}

}  // namespace CodeBase
