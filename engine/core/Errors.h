#pragma once
// Errors that no game code caught: an exception that left a frame's handler, or the error of a
// task that nobody awaited. They are logged, then passed to the current engine's listeners (the
// crash reporter listens there).

#include <exception>

#include "engine/core/Event.h"

namespace engine {

enum class ErrorSource { Frame, UnobservedTask };

using UncaughtErrorEvent = Event<const std::exception_ptr&, ErrorSource>;

void ReportUncaughtError(const std::exception_ptr& error, ErrorSource source);

// The current engine's listeners (a process-wide list when no engine is current).
UncaughtErrorEvent& UncaughtErrors();

// Runs fn; an exception that leaves it is reported as an uncaught frame error instead of ending
// the frame. The engine calls every per-frame handler of game code this way.
template <class Fn>
void CallGuarded(Fn&& fn) noexcept {
    try {
        fn();
    } catch (...) {
        ReportUncaughtError(std::current_exception(), ErrorSource::Frame);
    }
}

}  // namespace engine
