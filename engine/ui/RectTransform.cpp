/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position,
 * and turns moves made through the plain Transform back into an anchored position. LayOut does
 * both, and detects a move by comparing the local position with the one it last wrote. Apart from
 * ContainsScreenPointAsLaidOut, reads of the position or rectangle go through
 * ForceUpdateRectTransforms, which settles the ancestors first. Setters that change a value also
 * settle the layout before the change and call Relayout after it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Exact comparison: layout decisions must not hide small changes the way Vector2's == does.
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    // The results of the last layout are not listed: laidOut_ starts false, so the first layout
    // rebuilds them from these fields.
    type.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Base<Transform>();
}

ENGINE_REGISTER_COMPONENT(RectTransform)

RectTransform* RectTransform::From(Transform* transform) noexcept {
    // The class is final, so an exact type match is enough to make the cast valid.
    return transform && transform->GetTypeInfo() == &TypeRegistry::Get<RectTransform>()
               ? static_cast<RectTransform*>(transform)
               : nullptr;
}

const RectTransform* RectTransform::From(const Transform* transform) noexcept {
    return From(const_cast<Transform*>(transform));
}

RectTransform& RectTransform::Ensure(SceneObject& object) {
    if (RectTransform* existing = From(object.GetTransform())) {
        return *existing;
    }
    return *object.AddComponent<RectTransform>();
}

void RectTransform::OnEnable() {
    ForceUpdateRectTransforms();
}

RectTransform::ParentFrame RectTransform::CurrentParentFrame() const {
    Transform* parent = Parent();
    if (const RectTransform* rect = From(parent)) {
        return {rect->LaidOutRect(), rect->GetInstanceID()};
    }
    // A plain parent gives an empty rectangle, so anchors add nothing to the size, but its id is
    // kept so that LayOut can tell one parent from another.
    return {Rect(), parent ? parent->GetInstanceID() : 0};
}

Rect RectTransform::LaidOutRect() const {
    // Uses the size and pivot stored by the same layout. A size of (100, 40) with pivot (0.5, 0)
    // starts at (-50, 0).
    return Rect(Vector2(-laidOutPivot_.x * size_.x, -laidOutPivot_.y * size_.y), size_);
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // The pivot picks the point between the anchors. Anchors 0.25 and 0.75 with pivot 0.5 give
    // 0.5, which is x = 0 in a parent running from -400 to 400.
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentRect.min() + Vector2::Scale(parentRect.size(), anchor);
}

void RectTransform::LayOut(const ParentFrame& parent, bool children) {
    const Vector3 local = LocalPosition();
    // Before the first layout there is no written position to compare with, so the stored anchored
    // position wins over the local one.
    if (laidOut_ && !Same(Vector2(local.x, local.y), laidOutLocal_)) {
        // Moved through the plain transform since the last layout: measure the new place against
        // the parent rectangle it was set under.
        const Rect& base = parent.id == laidOutParent_.id ? laidOutParent_.rect : parent.rect;
        // The remembered rectangle matters when the same parent was resized after the move:
        // measuring against the new size would shift the result. Under a different parent the old
        // rectangle no longer applies.
        anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference(base);
    }
    // With anchors 0 and 1 and a size delta of -20, a parent 800 wide gives a width of 780.
    const Vector2 size = sizeDelta_ + Vector2::Scale(parent.rect.size(), anchorMax_ - anchorMin_);
    const Vector2 target = AnchorReference(parent.rect) + anchoredPosition_;
    // Children are placed relative to this pivot, so a change of position alone carries them along
    // and needs no new layout for them.
    const bool rectChanged = !laidOut_ || !Same(size, size_) || !Same(pivot_, laidOutPivot_);
    size_ = size;
    laidOutPivot_ = pivot_;
    if (!Same(Vector2(local.x, local.y), target)) {
        Transform::SetLocalPosition(Vector3(target.x, target.y, local.z));
    }
    // This is the baseline for the next layout: any later difference in x or y counts as a move
    // from outside. A change of z does not.
    laidOutLocal_ = target;
    laidOutParent_ = parent;
    laidOut_ = true;
    if (rectChanged && children) {
        LayOutChildren();
    }
}

void RectTransform::LayOutChildren() {
    const SceneObject* owner = GetSceneObject();
    if (!owner) {
        return;
    }
    const ParentFrame frame{LaidOutRect(), GetInstanceID()};
    for (const auto& child : owner->Children()) {
        // A plain child ends the descent. Rect transforms below it see its empty rectangle, which
        // this layout cannot change.
        if (RectTransform* rect = From(child->GetTransform())) {
            rect->LayOut(frame, true);
        }
    }
}

void RectTransform::ForceUpdateRectTransforms() const {
    auto* self = const_cast<RectTransform*>(this);  // layout state is derived, not observable state
    // Ancestors go first, up to the nearest plain parent, because this layout reads the parent's
    // size and pivot as last laid out.
    if (const RectTransform* parent = From(Parent())) {
        parent->ForceUpdateRectTransforms();
    }
    self->LayOut(CurrentParentFrame(), true);
}

void RectTransform::Relayout() {
    LayOut(CurrentParentFrame(), true);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    if (!Same(anchor, anchorMin_)) {
        // Settles a pending move under the old anchor. With a parent from 0 to 800, both anchors
        // and the pivot at 0.5, a local x of 500 becomes 100; with anchorMin already changed to 0
        // it would become 300.
        ForceUpdateRectTransforms();
        anchorMin_ = anchor;
        Relayout();
    }
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (!Same(anchor, anchorMax_)) {
        ForceUpdateRectTransforms();
        anchorMax_ = anchor;
        Relayout();
    }
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (!Same(pivot, pivot_)) {
        // A pending move must be measured with the old pivot, since the anchor reference depends
        // on it when the anchors differ.
        ForceUpdateRectTransforms();
        pivot_ = pivot;
        Relayout();
    }
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (!Same(sizeDelta, sizeDelta_)) {
        ForceUpdateRectTransforms();
        sizeDelta_ = sizeDelta;
        Relayout();
    }
}

Vector2 RectTransform::AnchoredPosition() const {
    ForceUpdateRectTransforms();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // There is no early exit for an equal value here, because the stored one may lag behind a
    // plain move until this layout has run.
    ForceUpdateRectTransforms();
    anchoredPosition_ = position;
    Relayout();
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // OffsetMin() also settles the layout, so the fields below are current. With pivot 0.5, size
    // delta 100 and anchored position 0, moving the offset from -50 to -30 gives 80 and 10, and
    // offsetMax stays at 50.
    const Vector2 change = offset - OffsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vector2::Scale(change, Vector2::One() - pivot_);
    Relayout();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    sizeDelta_ += change;
    // The weight is the pivot here, as the lower corner has to stay. Moving the offset from 50 to
    // 70 with pivot 0.5 turns size delta 100 into 120 and adds 10 to the position.
    anchoredPosition_ += Vector2::Scale(change, pivot_);
    Relayout();
}

Rect RectTransform::GetRect() const {
    ForceUpdateRectTransforms();
    return LaidOutRect();
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect rect = GetRect();
    corners[0] = Vector3(rect.xMin(), rect.yMin(), 0.0f);
    corners[1] = Vector3(rect.xMin(), rect.yMax(), 0.0f);
    corners[2] = Vector3(rect.xMax(), rect.yMax(), 0.0f);
    corners[3] = Vector3(rect.xMax(), rect.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    // Must come before the matrix is read, since the layout it triggers may change the local
    // position.
    GetLocalCorners(corners);
    const Matrix4x4& toWorld = LocalToWorldMatrix();
    for (Vector3& corner : corners) {
        corner = toWorld.MultiplyPoint3x4(corner);
    }
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    ForceUpdateRectTransforms();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Vector2 parentSize = CurrentParentFrame().rect.size();
    // Solves the size formula for the delta: a size of 200 in a parent 800 wide with anchors 0.25
    // and 0.75 gives 200 - 400 = -200.
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    Relayout();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    ForceUpdateRectTransforms();
    const int i = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    const float anchor = farEdge ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // Places the pivot so that the near side lies `inset` inside the edge. For the right edge,
    // inset 10, size 100 and pivot 0.5 give -60, so the right side ends at -10. The other axis is
    // untouched.
    anchoredPosition_[i] = farEdge ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Relayout();
}

void RectTransform::SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                                 Vector2 sizeDelta) {
    ForceUpdateRectTransforms();
    // Compared after the layout, so a child moved through the plain transform counts as changed
    // and is put back.
    if (Same(anchorMin, anchorMin_) && Same(anchorMax, anchorMax_) &&
        Same(anchoredPosition, anchoredPosition_) && Same(sizeDelta, sizeDelta_)) {
        return;
    }
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Relayout();
}

bool RectTransform::ContainsScreenPointAsLaidOut(Vector2 screenPoint) const {
    // Written as a negated test so that a NaN size is rejected along with zero and negative ones.
    if (!(size_.x > 0.0f && size_.y > 0.0f)) {
        return false;
    }
    const Matrix4x4& m = LocalToWorldMatrix();
    // The rectangle's bottom-left corner and edge vectors, seen along z.
    const Vector3 corner =
        m.MultiplyPoint3x4(Vector3(-laidOutPivot_.x * size_.x, -laidOutPivot_.y * size_.y, 0.0f));
    const float ux = m(0, 0) * size_.x, uy = m(1, 0) * size_.x;
    const float vx = m(0, 1) * size_.y, vy = m(1, 1) * size_.y;
    // Zero when the edges are parallel as seen on screen, for example when the rectangle is
    // edge-on, and the division below would fail.
    const float det = ux * vy - uy * vx;
    if (det == 0.0f) {
        return false;
    }
    const float dx = screenPoint.x - corner.x, dy = screenPoint.y - corner.y;
    // Solves point = corner + a * u + b * v. For an unrotated 200 by 100 rectangle with its corner
    // at (300, 200), the point (350, 225) gives a = 0.25 and b = 0.25.
    const float a = (dx * vy - dy * vx) / det;
    const float b = (ux * dy - uy * dx) / det;
    return a >= 0.0f && a < 1.0f && b >= 0.0f && b < 1.0f;
}

}  // namespace engine
