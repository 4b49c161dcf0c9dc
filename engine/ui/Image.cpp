/*
 * Exposes an image's settings to reflection and keeps its fill amount within 0..1, without
 * notifying the UI system of a change.
 */
#include "engine/ui/Image.h"

#include "engine/assets/Reflection.h"
#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"

// Ties each fill method to the text name that reflection uses, so a new enum value needs an entry
// here too.
ENGINE_ENUM_NAMES(engine::FillMethod, {{"None", engine::FillMethod::None},
                                       {"Horizontal", engine::FillMethod::Horizontal},
                                       {"Vertical", engine::FillMethod::Vertical},
                                       {"Radial360", engine::FillMethod::Radial360}});

namespace engine {

void Image::Reflect(TypeBuilder<Image>& type) {
    type.Field("sprite", &Image::sprite_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Base<Graphic>();
}

ENGINE_REGISTER_COMPONENT(Image)

float Image::FillAmount() const noexcept {
    // Clamped again on reading because the reflected field can be written without going through
    // SetFillAmount.
    return Mathf::Clamp01(fillAmount_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

}  // namespace engine
