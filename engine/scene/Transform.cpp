/*
 * Stores a scene object's placement as local position, rotation and scale, and derives its world
 * matrix and rotation lazily. Setters write local values and mark this transform and its
 * descendants stale; the next world read runs Recompute, which brings the parent up to date first.
 * World setters convert their argument into the parent's space and end in the local setters. The
 * hierarchy belongs to SceneObject, so SetParent and SetSiblingIndex move ownership of the object
 * itself.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Transform::Reflect(TypeBuilder<Transform>& type) {
    type.Field("localPosition", &Transform::localPosition_)
        .Field("localRotation", &Transform::localRotation_)
        .Field("localScale", &Transform::localScale_);
}

ENGINE_REGISTER_COMPONENT(Transform)

void Transform::MarkDirty() const {
    if (dirty_) {
        return;  // a dirty transform's descendants are dirty already
    }
    dirty_ = true;
    if (SceneObject* owner = GetSceneObject()) {
        for (const auto& child : owner->Children()) {
            child->GetTransform()->MarkDirty();
        }
    }
}

// Skips MarkDirty's early return for this transform only, so its direct children are visited even
// when it is already stale.
void Transform::Invalidate() const {
    dirty_ = true;
    if (SceneObject* owner = GetSceneObject()) {
        for (const auto& child : owner->Children()) {
            child->GetTransform()->MarkDirty();
        }
    }
}

// Reading the parent's matrix recomputes any stale ancestor first, so a transform turns clean only
// once its ancestors are; MarkDirty's early return rests on that. With an unrotated parent at x =
// 10 and scale 2, local x 3 gives world x 10 + 2 * 3 = 16.
void Transform::Recompute() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (const Transform* parent = Parent()) {
        localToWorld_ = parent->LocalToWorldMatrix() * local;
        worldRotation_ = (parent->Rotation() * localRotation_).Normalized();
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

// Only the forward matrix is cached; this inverts on each call, so keep the result when converting
// many points.
Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Unit length matters because Recompute copies this value unchanged into worldRotation_ when
    // there is no parent.
    localRotation_ = rotation.Normalized();
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    Invalidate();
}

void Transform::SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Written directly because SetLocalRotation invalidates afterwards, covering both values with
    // one walk.
    localPosition_ = position;
    SetLocalRotation(rotation);
}

void Transform::SetPosition(const Vector3& position) {
    if (const Transform* parent = Parent()) {
        // Undoes the parent's matrix: with an unrotated parent at x = 10 and scale 2, world x 16
        // becomes local x (16 - 10) / 2 = 3.
        SetLocalPosition(parent->InverseTransformPoint(position));
    } else {
        SetLocalPosition(position);
    }
}

Quaternion Transform::Rotation() const {
    if (dirty_) {
        Recompute();
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    if (const Transform* parent = Parent()) {
        // Solves world = parent * local for local: under a parent yawed 90 degrees, a world yaw of
        // 120 is stored as 30.
        SetLocalRotation(Quaternion::Inverse(parent->Rotation()) * rotation);
    } else {
        SetLocalRotation(rotation);
    }
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

void Transform::SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }

// Multiplies local scales component by component up the chain, leaving rotations out: y scales of
// 2, 2 and 3 give 12.
Vector3 Transform::LossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* t = Parent(); t != nullptr; t = t->Parent()) {
        scale = Vector3::Scale(scale, t->localScale_);
    }
    return scale;
}

void Transform::SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward, Vector3::Up())); }

Vector3 Transform::TransformPoint(const Vector3& point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return Rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return WorldToLocalMatrix().MultiplyVector(vector);
}

// A self-relative step is rotated but not scaled: at a world yaw of 90 degrees, (0, 0, 2) moves 2
// along world +x even if the object's scale is 5.
void Transform::Translate(const Vector3& translation, bool relativeToSelf) {
    SetPosition(Position() + (relativeToSelf ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerAngles, bool relativeToSelf) {
    const Quaternion delta = Quaternion::Euler(eulerAngles);
    if (relativeToSelf) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - Position();
    if (direction.SqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

Transform* Transform::Parent() const noexcept {
    const SceneObject* owner = GetSceneObject();
    return owner && owner->Parent() ? owner->Parent()->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* owner = GetSceneObject();
    if (owner == nullptr || (parent != nullptr && parent->GetSceneObject() == nullptr)) {
        throw InvalidOperationException("Transform::SetParent: a transform without an object cannot be parented");
    }
    // Tested before the detached-root check, so asking a detached root for no parent does nothing
    // instead of throwing.
    if (Parent() == parent) {
        return;
    }
    if (owner->Parent() == nullptr && owner->GetScene() == nullptr) {
        throw InvalidOperationException("Transform::SetParent: '" + owner->Name() +
                                        "' is a detached root, owned by its creator");
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        throw ArgumentException("Transform::SetParent: '" + parent->GetSceneObject()->Name() + "' is '" +
                                owner->Name() + "' or one of its descendants, which would make a cycle");
    }
    // Read before Release, while the old parent chain still defines the world values.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    Scene* scene = owner->GetScene();
    // Owns the object while it is between holders; the raw owner pointer stays usable because the
    // object itself does not move.
    std::unique_ptr<SceneObject> self = owner->Release();
    if (parent) {
        parent->GetSceneObject()->AdoptChild(std::move(self));
    } else {
        owner->SetSceneRecursive(scene);
        scene->roots_.push_back(std::move(self));
        // When worldPositionStays is false no setter runs below, so values cached under the old
        // parent are marked stale here.
        MarkDirty();
        owner->RefreshActiveInHierarchy();
    }
    if (worldPositionStays) {
        SetRotation(worldRotation);
        SetPosition(worldPosition);
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 becomes local 3; under a parent scale of 0 no
        // local value could restore it, so 6 is stored.
        auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale(Vector3(safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                              safeDivide(worldScale.z, parentScale.z)));
    }
}

int Transform::ChildCount() const noexcept {
    const SceneObject* owner = GetSceneObject();
    return owner ? static_cast<int>(owner->Children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    const SceneObject* owner = GetSceneObject();
    if (owner == nullptr || index < 0 || index >= ChildCount()) {
        throw ArgumentOutOfRangeException(
            "index", "Transform::GetChild: index " + std::to_string(index) + " is outside 0.." +
                         std::to_string(ChildCount() - 1) + " (" + std::to_string(ChildCount()) + " children)");
    }
    return owner->Children()[static_cast<std::size_t>(index)]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    const SceneObject* owner = GetSceneObject();
    SceneObject* found = owner ? owner->FindChild(path) : nullptr;
    return found ? found->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    const SceneObject* owner = GetSceneObject();
    if (!owner) {
        return 0;
    }
    // A root without a scene searches its own children, where it is never found, and gets 0.
    const auto& siblings = owner->Parent() ? owner->Parent()->Children()
                                           : (owner->GetScene() ? owner->GetScene()->RootObjects() : owner->Children());
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == owner) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject* owner = GetSceneObject();
    SceneObject* parent = owner ? owner->Parent() : nullptr;
    if (!parent) {
        return;  // root order is the order of creation
    }
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [owner](const auto& p) { return p.get() == owner; });
    // Moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    // Clamped against the list without the object: moving A in A, B, C to 1 gives B, A, C; 99
    // becomes 2 and gives B, C, A; a negative index becomes 0.
    const auto clamped = static_cast<std::ptrdiff_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + clamped, std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(ChildCount() > 0 || Parent() ? 1 << 30 : 0); }

Transform* Transform::Root() const {
    const Transform* t = this;
    while (Transform* parent = t->Parent()) {
        t = parent;
    }
    return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as its own child; SetParent's cycle test relies
// on that to reject self-parenting.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
