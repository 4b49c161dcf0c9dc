/*
 * Drives an image's fill amount from the strafe observer's charge value, passed on unchanged, for
 * as long as the subscription held in _disposable lasts.
 */
#include "CodeBase/UI/General/Elements/Items/Strafe/StrafeItemElement.h"

#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroStrafeItemObserver.h"
#include "engine/ui/Image.h"

namespace CodeBase {

StrafeItemElement::StrafeItemElement(
    engine::Ref<engine::Image> progressBar,
    const std::shared_ptr<IHeroStrafeItemObserver>& heroStrafeItemObserver)
    : _progressBar(std::move(progressBar)) {
    _disposable = heroStrafeItemObserver->ChargeRecovering().Subscribe(
        [this](float value) { OnChargeRecovering(value); });
}

void StrafeItemElement::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
    }
}

void StrafeItemElement::OnChargeRecovering(float value) {
    // The image can be destroyed while the subscription is still live; later values are then
    // dropped.
    if (_progressBar) {
        _progressBar->SetFillAmount(value);
    }
}

}  // namespace CodeBase
