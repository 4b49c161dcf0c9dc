#pragma once
// Transform: position, rotation and scale of a scene object, local to its parent.
//
// Coordinates are y up, x right, z forward; a positive yaw turns +z toward +x; angles are in
// degrees. World values are derived from the parent chain and cached until something above or
// at this transform changes.

#include <string_view>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class Transform : public Component {
public:
    Transform() = default;
    static void Reflect(TypeBuilder<Transform>& type);

    Vector3 LocalPosition() const noexcept { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    Quaternion LocalRotation() const noexcept { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalScale() const noexcept { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& angles);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // Inline: read for every actor every frame; a clean cache answers without a call.
    Vector3 Position() const {
        const Matrix4x4& m = LocalToWorldMatrix();
        return Vector3(m(0, 3), m(1, 3), m(2, 3));
    }
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& angles);
    // The world scale, exact without rotated non-uniform parents.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    // Turns the transform so that its forward axis is `forward` (its up kept toward world up).
    void SetForward(const Vector3& forward);

    const Matrix4x4& LocalToWorldMatrix() const {
        if (dirty_) {
            Recompute();
        }
        return localToWorld_;
    }
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Directions ignore scale; vectors do not.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerAngles, bool relativeToSelf = true);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());

    // Hierarchy.
    Transform* Parent() const noexcept;
    // Moves the object under `parent` (none: to the top of its scene), keeping its world placement
    // when worldPositionStays. An object outside every scene can be parented only by the engine
    // (InvalidOperationException); a parent that is the object itself or one of its descendants
    // is an ArgumentException.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const noexcept;
    // ArgumentOutOfRangeException unless index is in 0..ChildCount()-1.
    Transform* GetChild(int index) const;
    // The descendant at a '/'-separated path of child names, or null.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root() const;
    bool IsChildOf(const Transform& ancestor) const;

    // Internal: the world cache of this transform and every descendant is stale.
    void MarkDirty() const;

private:
    void Recompute() const;
    // Marks this transform stale and its descendants too.
    void Invalidate() const;

    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();

    mutable Matrix4x4 localToWorld_ = Matrix4x4::Identity();
    mutable Quaternion worldRotation_ = Quaternion::Identity();
    mutable bool dirty_ = true;
};

}  // namespace engine
