/*
 * Passes each charge value from the knife observer to an image's fill amount, without scaling or
 * clamping it.
 */
#include "CodeBase/UI/General/Elements/Items/Knife/KnifeItemElement.h"

#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroKnifeItemObserver.h"
#include "engine/ui/Image.h"

namespace CodeBase {

KnifeItemElement::KnifeItemElement(
    engine::Ref<engine::Image> progressBar,
    const std::shared_ptr<IHeroKnifeItemObserver>& heroKnifeItemObserver)
    : _progressBar(std::move(progressBar)) {
    // The current value is delivered on subscribing, so _progressBar must already be set. The
    // callback holds a bare this, so the subscription must not outlive the element.
    _disposable = heroKnifeItemObserver->ChargeRecovering().Subscribe(
        [this](float value) { OnChargeRecovering(value); });
}

void KnifeItemElement::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
    }
}

void KnifeItemElement::OnChargeRecovering(float value) {
    if (_progressBar) {
        _progressBar->SetFillAmount(value);
    }
}

}  // namespace CodeBase
