#pragma once
// The engine facility behind Observable::EveryUpdate() and EveryFixedUpdate(): subscribers of the
// per-frame stream are called in FrameSlot::EveryUpdate, those of the fixed-step stream once per
// fixed step in FrameSlot::FixedStep, each in subscription order with its own tick count from 0.
// A subscriber added while its stream is being walked starts with the next walk (the next frame,
// or the next fixed step); one added earlier in a frame, as while a scene is built in the
// SceneSwitch slot, ticks in that frame. One removed during a walk is not called after its
// removal. An exception leaving a subscriber is reported as an uncaught frame error and ends that
// subscription only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ObserverList.h"

namespace engine {

class FrameStreams final : public Facility {
public:
    using OnTick = std::function<void(std::int64_t)>;

    explicit FrameStreams(Engine& engine);
    ~FrameStreams() override;
    FrameStreams(const FrameStreams&) = delete;
    FrameStreams& operator=(const FrameStreams&) = delete;

    // Drops every subscriber; later subscriptions are empty.
    void Shutdown() override;

    DisposablePtr SubscribeUpdate(OnTick onTick) { return Subscribe(update_, std::move(onTick)); }
    DisposablePtr SubscribeFixedUpdate(OnTick onTick) {
        return Subscribe(fixedUpdate_, std::move(onTick));
    }

private:
    struct Subscriber {
        OnTick onTick;
        std::int64_t count = 0;
    };
    using List = detail::ObserverList<Subscriber>;

    DisposablePtr Subscribe(const std::shared_ptr<List>& list, OnTick onTick);
    static void Walk(List& list);

    Engine& engine_;
    std::shared_ptr<List> update_ = std::make_shared<List>();
    std::shared_ptr<List> fixedUpdate_ = std::make_shared<List>();
    HookId updateHook_ = 0;
    HookId fixedHook_ = 0;
    bool shutDown_ = false;
};

}  // namespace engine
