#pragma once
// Canvas: the root of a piece of screen-space UI.
//
// The UI model:
// - A root canvas (one with no canvas above it) covers the screen. Its own rect transform is
//   driven: anchors (0, 0), pivot (0.5, 0.5), size = screen size / scale factor, anchored at the
//   centre of the screen, rotation untouched and local scale = scale factor. So the world
//   coordinates of everything under it are screen pixels (origin bottom-left, z 0 at the canvas)
//   and one UI unit is `scale factor` pixels: for UI, "world position -> screen point" is (x, y).
//   A root canvas belongs at the top of the scene or under identity transforms.
// - Scale factor: in ConstantPixelSize mode it is the canvas's own scale factor setting; in
//   ScaleWithScreenSize mode it depends on the screen match mode, for the reference resolution
//   `ref`: MatchWidthOrHeight (the default) gives 2 ^ lerp(log2(screen.w / ref.w),
//   log2(screen.h / ref.h), m) for the match m (0 follows the width, 1 the height); Expand gives
//   min(screen.w / ref.w, screen.h / ref.h), so the canvas spans at least the reference
//   resolution both ways and nothing laid out in it comes closer together, in canvas units,
//   than at the reference, whatever the screen's shape. A reference resolution that is not
//   positive is reported once and counts as a factor of 1; a factor that is not positive counts
//   as 1 too.
// - Render modes: ScreenSpaceOverlay (the default) draws on top of every camera's picture;
//   ScreenSpaceCamera is drawn by its world camera, below the overlay canvases. Both lay out in
//   screen pixels as above, so UI raycasts and RectTransformUtility give the same answers for
//   either mode (with or without the camera argument).
// - Ordering: camera canvases below overlay ones; within a mode a higher sorting order is on top;
//   equal sorting orders stack in the order the canvases were enabled (later on top). A canvas
//   under another canvas is part of its root canvas: it is not driven and its own sorting order
//   and mode do not count.
// - The drive happens when the canvas is enabled, when a setting changes and at every UI refresh
//   (so a change of the screen size shows from the next frame's start at the latest).

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class Camera;
class RectTransform;

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class CanvasScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };
enum class CanvasScreenMatchMode : std::uint8_t { MatchWidthOrHeight, Expand };

class Canvas final : public Component {
public:
    Canvas() = default;
    static void Reflect(TypeBuilder<Canvas>& type);

    engine::RenderMode RenderMode() const noexcept { return renderMode_; }
    void SetRenderMode(engine::RenderMode mode);
    int SortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order);
    // The camera that draws a ScreenSpaceCamera canvas.
    Ref<Camera> WorldCamera() const { return worldCamera_; }
    void SetWorldCamera(Ref<Camera> camera) { worldCamera_ = std::move(camera); }

    // Scaler settings.
    CanvasScaleMode UiScaleMode() const noexcept { return scaleMode_; }
    void SetUiScaleMode(CanvasScaleMode mode);
    Vector2 ReferenceResolution() const noexcept { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    CanvasScreenMatchMode ScreenMatchMode() const noexcept { return screenMatchMode_; }
    void SetScreenMatchMode(CanvasScreenMatchMode mode);
    float MatchWidthOrHeight() const noexcept { return match_; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);
    // The factor in use for the current screen (a nested canvas answers its root's).
    float ScaleFactor() const;
    // The factor of ConstantPixelSize mode.
    void SetScaleFactor(float factor);

    bool IsRootCanvas() const;
    // The topmost active canvas at or above this one.
    Canvas* RootCanvas() const;
    RectTransform* GetRectTransform() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;

    float OwnScaleFactor() const;
    // Drives the rect transform of a root canvas to cover the screen.
    void Drive();
    void SettingsChanged();

    engine::RenderMode renderMode_ = engine::RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    Ref<Camera> worldCamera_;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    float constantScaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    CanvasScreenMatchMode screenMatchMode_ = CanvasScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    mutable bool reportedResolution_ = false;
};

}  // namespace engine
