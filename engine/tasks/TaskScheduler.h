#pragma once
// The engine facility that resumes frame waits: Delay, Yield, WaitWhile/WaitUntil and the interval
// streams. It steps every registered wait once per frame in the update phase's FrameSlot::Tasks
// slot, in registration order; a wait registered during the pass is first stepped in the next
// frame's pass. It also keeps the engine's pending TaskCompletionSources, so that shutting down
// tears down every coroutine waiting on this engine (see Task.h).

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class TaskScheduler final : public Facility {
public:
    struct Pass {
        int frame;
        float deltaTime;
        float unscaledDeltaTime;
    };

    // Something that waits for frames: the awaiter of a suspended coroutine, an interval stream.
    class Wait {
    public:
        // Called once per pass while registered; returns whether to stay registered. A wait that
        // resumes a coroutine returns false and touches nothing of itself after resuming: the
        // coroutine may destroy it.
        virtual bool Step(const Pass& pass) = 0;
        // The scheduler shuts down: let go without resuming (a waiting coroutine is destroyed).
        virtual void Abandon() noexcept = 0;

    protected:
        ~Wait() = default;
    };

    // A pending task that something outside the scheduler completes; abandoned at shutdown.
    class PendingSource {
    public:
        virtual void AbandonAtShutdown() noexcept = 0;
        // Once the task completes the scheduler need not know of it.
        void StopTracking() noexcept;

    protected:
        PendingSource() noexcept = default;
        PendingSource(const PendingSource&) = delete;
        PendingSource& operator=(const PendingSource&) = delete;
        ~PendingSource();

    private:
        friend class TaskScheduler;
        TaskScheduler* scheduler_ = nullptr;
        PendingSource* prev_ = nullptr;
        PendingSource* next_ = nullptr;
    };

    explicit TaskScheduler(Engine& engine);
    ~TaskScheduler() override;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Abandons every wait and pending source, including any registered while doing so.
    void Shutdown() override;

    // The current engine's scheduler, made on first use; null when no engine is current or its
    // scheduler has shut down.
    static TaskScheduler* ForCurrentEngine();

    Engine& Owner() const noexcept { return engine_; }
    // Pre: not shut down. The wait must stay valid until it is stepped to its end or abandoned.
    void Add(Wait& wait);
    void Track(PendingSource& source) noexcept;
    void Untrack(PendingSource& source) noexcept;

private:
    void RunPass();

    Engine& engine_;
    std::vector<Wait*> waits_;
    PendingSource* sources_ = nullptr;
    HookId hook_ = 0;
    bool shutDown_ = false;
};

}  // namespace engine
