#pragma once
// The hero's strafe charges and the motion of a strafe in progress.
//
// Recovery follows the knife charges' rule: below the maximum the timer gains the frame's delta
// time and at RecoveryTime one charge comes back and the timer restarts at 0; the strafe node, not
// this system, spends the charges.
//
// Motion: each frame of a StrafeEvent the navigation agent's next position is one smooth-damp step
// from the actor's position toward StartPosition + Direction x Distance, with the event's Velocity,
// smoothing time Duration and no speed limit; then the event's Time gains the frame's delta time,
// and the event goes once Duration is not above Time (that frame's step is still applied). With
// the smoothing time equal to the duration the strafe covers about three fifths of Distance. A
// StrafeEvent on an entity without strafe parameters is removed without a move; while the actor's
// transform or agent is gone the event runs out without moving anything.

#include <cstdint>
#include <memory>

#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IEcsService;
struct NavigationAgentComponent;
struct StrafeEvent;
struct StrafeItemParameters;
struct TransformComponent;

class StrafeSystem final : public engine::IDisposable {
public:
    ENGINE_INJECT(StrafeSystem(std::shared_ptr<IEcsService> ecsService));

    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);

    engine::DisposablePtr _disposable;
    std::shared_ptr<engine::Filter> _strafeFilter;
    std::shared_ptr<engine::Filter> _strafeEventFilter;
    std::shared_ptr<engine::Pool<StrafeItemParameters>> _strafeParametersPool;
    std::shared_ptr<engine::Pool<StrafeEvent>> _strafeEventPool;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<NavigationAgentComponent>> _navigationAgentPool;
};

}  // namespace CodeBase
