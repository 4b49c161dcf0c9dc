#pragma once
// Lazy<T>: a task made once, on demand. The factory runs on the first co_await (or Task() call),
// and every await shares that one run: its result, or its error. A factory that throws instead of
// returning a task counts as a run that failed with that error. Not copyable: share it by
// reference. A factory that awaits the same Lazy while it starts gets an InvalidOperationException
// there (and the run fails with it, unless the factory catches it).

#include <cassert>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/tasks/Task.h"

namespace engine {

template <class T = void>
class Lazy {
public:
    explicit Lazy(std::function<engine::Task<T>()> factory) : factory_(std::move(factory)) {
        assert(factory_ && "a Lazy without a factory");
    }
    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;

    bool IsStarted() const noexcept { return task_.IsValid(); }

    // The shared task, started on the first call.
    engine::Task<T> Task() {
        if (!task_.IsValid()) {
            if (starting_) {
                throw InvalidOperationException("Lazy: awaited by its own factory while it starts");
            }
            starting_ = true;
            try {
                task_ = factory_();
            } catch (...) {
                task_ = engine::Task<T>::FromException(std::current_exception());
            }
            starting_ = false;
        }
        return task_;
    }

    auto operator co_await() {
        static_cast<void>(Task());
        return std::as_const(task_).operator co_await();
    }

private:
    std::function<engine::Task<T>()> factory_;
    engine::Task<T> task_;
    bool starting_ = false;
};

}  // namespace engine
