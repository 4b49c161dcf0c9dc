/*
 * Ties a graphic's lifetime to the UI system's list and looks up its canvas and rect transform on
 * demand.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
}

ENGINE_REGISTER_COMPONENT(Graphic)

void Graphic::Awake() {
    // Done on waking, before OnEnable lists the graphic, so hit tests and layout find a rectangle
    // to work with.
    RectTransform::Ensure(*GetSceneObject());
}

void Graphic::OnEnable() {
    UiSystem::Instance().Add(*this);
}

void Graphic::OnDisable() {
    // Find() may answer null, and then there is no list to leave.
    if (UiSystem* ui = UiSystem::Find()) {
        ui->Remove(*this);
    }
}

engine::Canvas* Graphic::Canvas() const {
    const SceneObject* owner = GetSceneObject();
    return owner ? owner->GetComponentInParent<engine::Canvas>() : nullptr;
}

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::From(GetTransform());
}

}  // namespace engine
