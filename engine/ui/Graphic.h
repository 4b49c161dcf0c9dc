#pragma once
// Graphic: the base of what a canvas draws (Image, Text). It has a colour, takes part in UI
// raycasts unless raycastTarget is off, and sits in its canvas's draw order.
//
// Draw order and depth: under one root canvas, graphics are drawn in hierarchy order, depth
// first (a parent before its children, earlier siblings before later ones), so later siblings
// and deeper children are on top. Depth() is that position within the canvas (0 first), or -1
// while the graphic is under no active canvas. Depths, the draw order and InheritedAlpha() are
// recomputed by UiSystem's refresh (twice per frame, and whenever a UI component was enabled or
// disabled or a canvas or canvas group changed since); a reorder of siblings shows from the
// next refresh.
//
// A graphic stays in the UI system's list of live graphics from OnEnable to OnDisable; it adds a
// RectTransform to its object when it wakes up on one that has none.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    static void Reflect(TypeBuilder<Graphic>& type);

    engine::Color Color() const noexcept { return color_; }
    void SetColor(engine::Color color) { color_ = color; }
    bool RaycastTarget() const noexcept { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    int Depth() const noexcept { return depth_; }
    // The product of the alphas of the enabled canvas groups on this object and above it, as of
    // the last UI refresh; the renderer multiplies the colour's alpha by it.
    float InheritedAlpha() const noexcept { return inheritedAlpha_; }
    // The nearest canvas on this object or above it (active ones only), or null.
    engine::Canvas* Canvas() const;
    RectTransform* GetRectTransform() const;

protected:
    Graphic() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    friend class EventSystem;

    engine::Color color_ = engine::Color::White();
    bool raycastTarget_ = true;

    // Kept by UiSystem.
    int depth_ = -1;
    float inheritedAlpha_ = 1.0f;
    bool groupsBlockRaycasts_ = true;
    int listIndex_ = -1;
};

}  // namespace engine
