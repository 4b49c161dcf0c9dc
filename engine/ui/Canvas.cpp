/*
 * Keeps a canvas laid out over the screen. Enabling the component registers it with the UiSystem
 * and drives its rect transform; most setters store a value and then go through SettingsChanged,
 * which drives again. The drive takes the canvas's own scale factor and the engine's current
 * screen size, and acts only on a canvas that finds no active canvas above it. Nested canvases
 * take their scale factor from that topmost one.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/assets/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ComponentAs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

ENGINE_ENUM_NAMES(engine::RenderMode,
                  {{"ScreenSpaceOverlay", engine::RenderMode::ScreenSpaceOverlay},
                   {"ScreenSpaceCamera", engine::RenderMode::ScreenSpaceCamera}});
ENGINE_ENUM_NAMES(engine::CanvasScaleMode,
                  {{"ConstantPixelSize", engine::CanvasScaleMode::ConstantPixelSize},
                   {"ScaleWithScreenSize", engine::CanvasScaleMode::ScaleWithScreenSize}});
ENGINE_ENUM_NAMES(engine::CanvasScreenMatchMode,
                  {{"MatchWidthOrHeight", engine::CanvasScreenMatchMode::MatchWidthOrHeight},
                   {"Expand", engine::CanvasScreenMatchMode::Expand}});

namespace engine {

// The world camera is set from code until cameras can be named in files.
void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    // These fields are bound directly to the members, not to the setters, so a match value that
    // arrives this way may lie outside 0..1. OwnScaleFactor clamps it again for that reason.
    type.Field("renderMode", &Canvas::renderMode_)
        .Field("sortingOrder", &Canvas::sortingOrder_)
        .Field("uiScaleMode", &Canvas::scaleMode_)
        .Field("scaleFactor", &Canvas::constantScaleFactor_)
        .Field("referenceResolution", &Canvas::referenceResolution_)
        .Field("screenMatchMode", &Canvas::screenMatchMode_)
        .Field("matchWidthOrHeight", &Canvas::match_);
}

ENGINE_REGISTER_COMPONENT(Canvas)

namespace {

Vector2 ScreenSize() {
    const EngineSettings& settings = Engine::Current().Settings();
    // A minimised window may report nothing; keep the maths finite.
    return Vector2(static_cast<float>(std::max(settings.screenWidth, 1)),
                   static_cast<float>(std::max(settings.screenHeight, 1)));
}

}  // namespace

void Canvas::Awake() {
    // Drive gives up without a rect transform, so one has to be there before OnEnable calls it.
    RectTransform::Ensure(*GetSceneObject());
}

void Canvas::OnEnable() {
    UiSystem::Instance().Add(*this);
    Drive();
}

void Canvas::OnDisable() {
    // Find may give null, in which case there is no list to leave.
    if (UiSystem* ui = UiSystem::Find()) {
        ui->Remove(*this);
    }
}

// On an inactive or disabled canvas a setter only stores its value; OnEnable drives with it later.
void Canvas::SettingsChanged() {
    if (IsActiveAndEnabled()) {
        UiSystem::Instance().MarkStale();
        Drive();
    }
}

void Canvas::SetRenderMode(engine::RenderMode mode) {
    renderMode_ = mode;
    SettingsChanged();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    SettingsChanged();
}

void Canvas::SetUiScaleMode(CanvasScaleMode mode) {
    scaleMode_ = mode;
    SettingsChanged();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    // A new resolution may be reported once again if it is bad too.
    reportedResolution_ = false;
    SettingsChanged();
}

void Canvas::SetScreenMatchMode(CanvasScreenMatchMode mode) {
    screenMatchMode_ = mode;
    SettingsChanged();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    SettingsChanged();
}

void Canvas::SetScaleFactor(float factor) {
    constantScaleFactor_ = factor;
    SettingsChanged();
}

float Canvas::OwnScaleFactor() const {
    float factor = constantScaleFactor_;
    if (scaleMode_ == CanvasScaleMode::ScaleWithScreenSize) {
        const Vector2 reference = referenceResolution_;
        // Written as a negated test so that a NaN component is refused along with zero and
        // negative ones.
        if (!(reference.x > 0.0f && reference.y > 0.0f)) {
            if (!reportedResolution_) {
                reportedResolution_ = true;
                std::ostringstream message;
                message << "Canvas '" << GetSceneObject()->Name() << "': the reference resolution "
                        << reference << " is not positive; the canvas is not scaled";
                Log::Error(message.str());
            }
            return 1.0f;
        }
        const Vector2 screen = ScreenSize();
        if (screenMatchMode_ == CanvasScreenMatchMode::Expand) {
            // A 1600 x 900 screen with an 800 x 600 reference gives min(2, 1.5) = 1.5, so the
            // canvas is about 1067 x 600 units.
            factor = std::min(screen.x / reference.x, screen.y / reference.y);
        } else {
            // Blending logarithms lets doubling and halving cancel out: a 1600 x 300 screen with
            // an 800 x 600 reference has logs 1 and -1, so a match of 0.5 gives 2^0 = 1, where a
            // plain average of 2 and 0.5 would give 1.25.
            const float logWidth = std::log2(screen.x / reference.x);
            const float logHeight = std::log2(screen.y / reference.y);
            factor = std::exp2(Mathf::Lerp(logWidth, logHeight, Mathf::Clamp01(match_)));
        }
    }
    // Drive divides the screen size by this result, so zero, negative, infinite and NaN factors
    // must not get out.
    return factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    return (root ? root : this)->OwnScaleFactor();
}

// Walks all the way up and lets each active canvas replace the last, so the topmost wins and
// disabled ones in between are skipped. With none above, the answer is this canvas, even when it
// is itself disabled.
Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    const SceneObject* owner = GetSceneObject();
    for (const SceneObject* object = owner ? owner->Parent() : nullptr; object;
         object = object->Parent()) {
        for (const auto& component : object->Components()) {
            auto* canvas = ComponentAs<Canvas>(component.get());
            if (canvas && canvas->IsActiveAndEnabled()) {
                root = canvas;
            }
        }
    }
    return const_cast<Canvas*>(root);
}

bool Canvas::IsRootCanvas() const {
    return RootCanvas() == this;
}

RectTransform* Canvas::GetRectTransform() const {
    return RectTransform::From(GetTransform());
}

void Canvas::Drive() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !IsRootCanvas()) {
        return;
    }
    const float factor = OwnScaleFactor();
    const Vector2 screen = ScreenSize();
    rect->SetPivot(Vector2(0.5f, 0.5f));
    // Size times local scale must come back to the screen size: at 1600 x 1200 with factor 2 the
    // rect is 800 x 600 units, centred at (800, 600), and the scale set below is 2.
    rect->SetPlacement(Vector2::Zero(), Vector2::Zero(), screen * 0.5f, screen / factor);
    const Vector3 scale(factor, factor, factor);
    const Vector3 current = rect->LocalScale();
    // Drive runs repeatedly, mostly with the same factor, so an unchanged scale is not written
    // again.
    if (current.x != scale.x || current.y != scale.y || current.z != scale.z) {
        rect->SetLocalScale(scale);
    }
}

}  // namespace engine
