#pragma once
// The strafe charge bar: a filled image whose fill amount follows the strafe observer's
// ChargeRecovering, from its current value at construction on. Dispose ends the subscription; the
// bar keeps its last fill.

#include <memory>

#include "engine/reactive/Disposable.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

namespace CodeBase {

class IHeroStrafeItemObserver;

class StrafeItemElement final : public engine::IDisposable {
public:
    StrafeItemElement(engine::Ref<engine::Image> progressBar,
                      const std::shared_ptr<IHeroStrafeItemObserver>& heroStrafeItemObserver);
    StrafeItemElement(const StrafeItemElement&) = delete;
    StrafeItemElement& operator=(const StrafeItemElement&) = delete;

    void Dispose() override;

private:
    void OnChargeRecovering(float value);

    engine::DisposablePtr _disposable;
    engine::Ref<engine::Image> _progressBar;
};

}  // namespace CodeBase
