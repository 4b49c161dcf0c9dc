#include "engine/tasks/TaskScheduler.h"

#include <cassert>
#include <exception>

#include "engine/core/Errors.h"

namespace engine {

TaskScheduler::PendingSource::~PendingSource() {
    StopTracking();
}

void TaskScheduler::PendingSource::StopTracking() noexcept {
    if (scheduler_ != nullptr) {
        scheduler_->Untrack(*this);
    }
}

TaskScheduler::TaskScheduler(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FrameSlot::Tasks, [this] { RunPass(); });
}

TaskScheduler::~TaskScheduler() {
    Shutdown();
}

TaskScheduler* TaskScheduler::ForCurrentEngine() {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) {
        return nullptr;
    }
    if (engine->IsShuttingDown()) {
        // No facility may be made while the engine tears its facilities down.
        TaskScheduler* existing = engine->FindFacility<TaskScheduler>();
        return existing != nullptr && !existing->shutDown_ ? existing : nullptr;
    }
    return &engine->GetFacility<TaskScheduler>();
}

void TaskScheduler::Shutdown() {
    if (!shutDown_) {
        shutDown_ = true;
        engine_.RemoveHook(hook_);
    }
    // Destroying a coroutine runs its locals' destructors, which may complete sources or start
    // waits of their own: repeat until nothing is left.
    while (!waits_.empty() || sources_ != nullptr) {
        std::vector<Wait*> waits = std::move(waits_);
        waits_.clear();
        for (Wait* wait : waits) {
            if (wait != nullptr) {
                wait->Abandon();
            }
        }
        while (sources_ != nullptr) {
            PendingSource* source = sources_;
            Untrack(*source);
            source->AbandonAtShutdown();
        }
    }
}

void TaskScheduler::Add(Wait& wait) {
    assert(!shutDown_ && "a wait added to a scheduler that has shut down");
    waits_.push_back(&wait);
}

void TaskScheduler::Track(PendingSource& source) noexcept {
    assert(source.scheduler_ == nullptr && "a source tracked twice");
    source.scheduler_ = this;
    source.prev_ = nullptr;
    source.next_ = sources_;
    if (sources_ != nullptr) {
        sources_->prev_ = &source;
    }
    sources_ = &source;
}

void TaskScheduler::Untrack(PendingSource& source) noexcept {
    if (source.scheduler_ != this) {
        return;
    }
    if (source.prev_ != nullptr) {
        source.prev_->next_ = source.next_;
    } else {
        sources_ = source.next_;
    }
    if (source.next_ != nullptr) {
        source.next_->prev_ = source.prev_;
    }
    source.scheduler_ = nullptr;
    source.prev_ = source.next_ = nullptr;
}

void TaskScheduler::RunPass() {
    const Pass pass{engine_.FrameCount(), engine_.DeltaTime(), engine_.UnscaledDeltaTime()};
    // Waits added during the pass land beyond `count` and wait for the next frame. Indices, not
    // iterators: resumed coroutines add waits, which may reallocate the vector.
    const std::size_t count = waits_.size();
    bool finished = false;
    // Waits live in suspended coroutine frames spread over the heap; fetching a few ahead hides
    // most of the memory latency when many are due at once.
    constexpr std::size_t kPrefetchAhead = 8;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) {
            __builtin_prefetch(waits_[i + kPrefetchAhead]);
        }
        Wait* wait = waits_[i];
        bool keep = false;
        try {
            keep = wait->Step(pass);
        } catch (...) {
            ReportUncaughtError(std::current_exception(), ErrorSource::Frame);
        }
        if (!keep) {
            waits_[i] = nullptr;
            finished = true;
        }
    }
    if (finished) {
        std::erase(waits_, nullptr);
    }
}

}  // namespace engine
