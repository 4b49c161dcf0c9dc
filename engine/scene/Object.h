#pragma once
// Object: the base of everything the engine owns and game code refers to by Ref<T> (scene objects,
// components, templates' assets such as materials and sprites).
//
// Validity: an object lives until the engine destroys it. Destroy() requests destruction at the
// end of the current frame (or once the given seconds of game time have passed); until then the
// object is still alive. From then on every Ref to it reads as empty: "a destroyed object equals
// none". Nothing may keep a raw pointer to an engine object across a frame.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object;
class SceneObject;
class Transform;
struct Vector3;
struct Quaternion;

namespace detail {
// The one block shared by an object and every Ref to it; cleared when the object dies.
struct ObjectHandle {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Unique among the objects of a process run; never reused.
    int GetInstanceID() const noexcept { return instanceId_; }

    // Destruction at the end of this frame, or once `seconds` of game time have passed. A scene
    // object goes with its children; a component leaves its object. Safe on null.
    static void Destroy(Object* object, float seconds = 0.0f);
    // A copy of a template or scene object; see engine/scene/Instantiate.h for the rules.
    // Under `parent` the copy keeps the original's local placement unless worldPositionStays.
    static SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr,
                                    bool worldPositionStays = false);
    static SceneObject* Instantiate(const SceneObject& original, const Vector3& position,
                                    const Quaternion& rotation, Transform* parent = nullptr);

    // True once the object is queued for destruction (it still lives until then).
    bool IsDestroyRequested() const noexcept { return destroyRequested_; }

    const std::shared_ptr<detail::ObjectHandle>& Handle() const noexcept { return handle_; }

protected:
    explicit Object(std::string name = {});

private:
    friend class SceneManager;
    std::shared_ptr<detail::ObjectHandle> handle_;
    std::string name_;
    int instanceId_;
    bool destroyRequested_ = false;
};

}  // namespace engine
