#pragma once
// RectTransform: the transform of a UI object, a rectangle placed relative to its parent's.
//
// The rectangle follows these rules. With the parent's rectangle P (in the
// parent's local space; a parent that is not a rect transform counts as an empty rectangle at
// its origin):
//   size              = sizeDelta + P.size * (anchorMax - anchorMin)
//   GetRect()         = (-pivot * size, size), local to this transform's own position (its pivot)
//   anchor reference  = P.min + P.size * lerp(anchorMin, anchorMax, pivot)
//   localPosition.xy  = anchor reference + anchoredPosition       (z is left alone)
//   offsetMin         = anchoredPosition - sizeDelta * pivot
//   offsetMax         = anchoredPosition + sizeDelta * (1 - pivot)
// Setting offsetMin or offsetMax moves that corner and keeps the other; setting the pivot keeps
// the anchored position (so the rectangle moves around the pivot).
//
// Layout rules chosen here:
// - Anchors, pivot, size delta and anchored position are the placement's truth; the local
//   position is derived. Every setter lays out this transform at once, and when its rectangle
//   changes (size or pivot) its rect-transform descendants as well, so the layout is right right
//   after any change of a parent's size.
// - A position set through the plain Transform interface (SetPosition, SetLocalPosition, a tween,
//   SetParent keeping the world position) is honoured: the next layout takes the anchored
//   position from it, measured against the parent rectangle of the time.
// - After a reparenting that keeps the local placement (SetParent(parent, false)) the anchored
//   position is kept against the new parent. Such a change is laid out when this rect transform
//   is next read through this class (or ForceUpdateRectTransforms), or at the next UI refresh
//   (see UiSystem); until then the plain Transform reads the old local position.
// - A rect transform that was never laid out (new, copied by Instantiate or read from a file)
//   takes its anchored position as the truth at its first layout, at the latest when it becomes
//   active.
// Readers through this class lay out the parent chain first, so what they return is current.
//
// Added with AddComponent<RectTransform>() it takes the plain transform's place (keeping its
// rotation and scale). Canvas, Graphic and HorizontalLayoutGroup add one when they wake up on an
// object that has none.

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {

template <class T>
class TypeBuilder;
class SceneObject;

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    static void Reflect(TypeBuilder<RectTransform>& type);

    // The rect transform behind a transform; null for a plain transform or none.
    static RectTransform* From(Transform* transform) noexcept;
    static const RectTransform* From(const Transform* transform) noexcept;
    // The object's rect transform, made in place of its plain transform when it has none.
    static RectTransform& Ensure(SceneObject& object);

    Vector2 AnchorMin() const noexcept { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const noexcept { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const noexcept { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 SizeDelta() const noexcept { return sizeDelta_; }
    void SetSizeDelta(Vector2 sizeDelta);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // The rectangle in this transform's local space, relative to its pivot.
    engine::Rect GetRect() const;
    // Corners in local or world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // Makes the rectangle `size` long along the axis, whatever the anchors stretch over.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` from it and `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors, anchored position and size delta in one layout step (for layout drivers).
    void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                      Vector2 sizeDelta);

    // Lays out the parent chain and this transform now.
    void ForceUpdateRectTransforms() const;

    // Whether the screen point falls in the rectangle, half-open like Rect::Contains, with the
    // placement as last laid out (no layout check; the event system's fast path). UI world space
    // is screen pixels, so the rectangle is seen along the z axis.
    bool ContainsScreenPointAsLaidOut(Vector2 screenPoint) const;

protected:
    void OnEnable() override;

private:
    friend class UiSystem;

    // A parent rectangle and the id of the transform it belongs to (0: no parent).
    struct ParentFrame {
        engine::Rect rect;
        int id = 0;
    };

    ParentFrame CurrentParentFrame() const;
    // The rectangle as last laid out.
    engine::Rect LaidOutRect() const;
    Vector2 AnchorReference(const engine::Rect& parentRect) const;
    // Lays out against the parent frame; lays out the children too when the rectangle changed
    // and `children` is set.
    void LayOut(const ParentFrame& parent, bool children);
    void LayOutChildren();
    void Relayout();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};

    // What the last layout produced and used.
    bool laidOut_ = false;
    Vector2 size_;
    Vector2 laidOutPivot_;
    Vector2 laidOutLocal_;
    ParentFrame laidOutParent_;
};

}  // namespace engine
