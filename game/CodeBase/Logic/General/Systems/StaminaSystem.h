#pragma once
// The hero's knife charges, which are its stamina: recovery over time, then the spends of the
// frame's SubtractStaminaEvents.
//
// Recovery: below the maximum the timer gains the frame's delta time, and when it reaches
// RecoveryTime one charge comes back and the timer restarts at 0 (at most one charge per frame;
// the surplus of a long frame is dropped). At the maximum the timer stands still. A spend clamps
// the charges to 0..MaxCharges and restarts the timer at 0. A SubtractStaminaEvent on an entity
// without knife charges is removed without effect.

#include <cstdint>
#include <memory>

#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IEcsService;
struct KnifeItemParameters;
struct SubtractStaminaEvent;

class StaminaSystem final : public engine::IDisposable {
public:
    ENGINE_INJECT(StaminaSystem(std::shared_ptr<IEcsService> ecsService));

    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);
    void RecoveryStamina();
    void TrySubtractStamina();

    engine::DisposablePtr _disposable;
    std::shared_ptr<engine::Filter> _staminaFilter;
    std::shared_ptr<engine::Filter> _takeStaminaEventFilter;
    std::shared_ptr<engine::Pool<KnifeItemParameters>> _staminaPool;
    std::shared_ptr<engine::Pool<SubtractStaminaEvent>> _takeStaminaEventPool;
};

}  // namespace CodeBase
