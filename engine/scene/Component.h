#pragma once
// Component: behaviour and data attached to a scene object.
//
// Callbacks, for objects that live in a scene (never for templates):
//   Awake      once, when the component is first active in hierarchy (at creation when its
//              object already is; for an instantiated copy after injection)
//   OnEnable   each time it becomes active and enabled; OnDisable when it stops being so
//   Start      once, before its first Update, at the start phase of the first frame after it
//              became active and enabled (a component made during a frame starts in the next)
//   Update     every frame while active and enabled, after it started
//   OnDestroy  when it is destroyed (with its object or alone), after OnDisable; only after Awake,
//              so a component whose object never became active gets none (nor does a copy that
//              never entered a scene): what must go with the component in every case belongs
//              in its destructor
// An exception leaving a callback is reported as an uncaught frame error; the frame goes on.

#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    ~Component() override;

    SceneObject* GetSceneObject() const noexcept { return owner_; }
    Transform* GetTransform() const noexcept;

    template <class T>
    T* GetComponent() const;

    // Behaviour switch; a disabled component gets no Start or Update.
    bool IsEnabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const noexcept;

    const TypeInfo* GetTypeInfo() const noexcept { return typeInfo_; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base version tells the scene manager that this type has no per-frame work, and the
    // component leaves the update list after its first call.
    virtual void Update() { wantsUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Instantiator;

    SceneObject* owner_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledInScene_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyed_ = false;
    bool wantsUpdate_ = true;
    int startIndex_ = -1;   // slot in the scene manager's start queue
    int updateIndex_ = -1;  // slot in the scene manager's update list
    class SceneManager* manager_ = nullptr;  // set while queued or listed there
};

}  // namespace engine
