#pragma once
// The knife charge bar: a filled image whose fill amount follows the knife observer's
// ChargeRecovering, from its current value at construction on. Dispose ends the subscription; the
// bar keeps its last fill.

#include <memory>

#include "engine/reactive/Disposable.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

namespace CodeBase {

class IHeroKnifeItemObserver;

class KnifeItemElement final : public engine::IDisposable {
public:
    KnifeItemElement(engine::Ref<engine::Image> progressBar,
                     const std::shared_ptr<IHeroKnifeItemObserver>& heroKnifeItemObserver);
    KnifeItemElement(const KnifeItemElement&) = delete;
    KnifeItemElement& operator=(const KnifeItemElement&) = delete;

    void Dispose() override;

private:
    void OnChargeRecovering(float value);

    engine::DisposablePtr _disposable;
    engine::Ref<engine::Image> _progressBar;
};

}  // namespace CodeBase
