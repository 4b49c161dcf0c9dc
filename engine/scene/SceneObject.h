#pragma once
// SceneObject: a named node of a scene with a transform and components.
//
// Ownership follows the hierarchy: a scene owns its root objects, an object owns its children and
// its components, a template asset owns its template tree. Objects outside any scene (templates)
// get no callbacks and are never started or updated.
//
// Component lookups: GetComponent<T> looks at this object only (whatever its active state);
// ...InChildren looks at this object, then its descendants depth first in child order;
// ...InParent at this object, then its ancestors. Without includeInactive they skip objects that
// are not active in hierarchy.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Scene;
class Transform;

class SceneObject final : public Object {
public:
    // A new active object with a plain transform, under `parent` or, without one, at the top of
    // the active scene. Owned by the engine; see Object for how long the pointer is valid.
    static SceneObject* Create(std::string name, Transform* parent = nullptr);
    // A new object outside any scene, owned by the caller (template trees are built this way).
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);

    ~SceneObject() override;

    Transform* GetTransform() const noexcept { return transform_; }
    Scene* GetScene() const noexcept { return scene_; }
    SceneObject* Parent() const noexcept { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const noexcept { return children_; }
    const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return components_; }

    bool ActiveSelf() const noexcept { return activeSelf_; }
    bool ActiveInHierarchy() const noexcept { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T>
    T* AddComponent();
    // Adds a component of a registered type by its type information (used by template loading).
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Takes ownership of a detached object (made with CreateDetached) as the last child.
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);

    // The descendant at a '/'-separated path of child names ("" is this object); null when none.
    SceneObject* FindChild(std::string_view path) const;

private:
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend class Scene;
    friend class Instantiator;

    explicit SceneObject(std::string name);

    Component* AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type);
    // Takes ownership of a child at the end of the children (or at `index`).
    void AdoptChild(std::unique_ptr<SceneObject> child, int index = -1);
    // Gives up ownership of this object from its parent or scene.
    std::unique_ptr<SceneObject> Release();
    void SetSceneRecursive(Scene* scene);
    void RefreshActiveInHierarchy();
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);

    template <class T, class Fn>
    void VisitDepthFirst(bool includeInactive, Fn&& fn) const;

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true only inside a scene
    bool destroying_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <class T>
T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    const TypeInfo& type = TypeRegistry::Get<T>();
    return static_cast<T*>(AddComponent(type));
}

template <class T>
T* SceneObject::GetComponent() const {
    // The first component that is a T; an exact type match costs a pointer compare, and a
    // final T needs nothing more.
    const TypeInfo* exact = &TypeRegistry::Get<T>();
    for (const auto& component : components_) {
        if (component->destroyed_) {
            continue;
        }
        if (component->typeInfo_ == exact) {
            return static_cast<T*>(component.get());
        }
        if constexpr (!std::is_final_v<T>) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& component : components_) {
        if (!component->destroyed_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                out.push_back(match);
            }
        }
    }
    return out;
}

template <class T, class Fn>
void SceneObject::VisitDepthFirst(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_ && scene_ != nullptr) {
        return;
    }
    if (!includeInactive && scene_ == nullptr && !activeSelf_) {
        return;  // templates: their own flags decide
    }
    if (!fn(*this)) {
        return;
    }
    for (const auto& child : children_) {
        child->template VisitDepthFirst<T>(includeInactive, fn);
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDepthFirst<T>(includeInactive, [&](const SceneObject& object) {
        if (found) {
            return false;
        }
        found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitDepthFirst<T>(includeInactive, [&](const SceneObject& object) {
        for (T* match : object.GetComponents<T>()) {
            out.push_back(match);
        }
        return true;
    });
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        const bool active = object->scene_ ? object->activeInHierarchy_ : object->activeSelf_;
        if (includeInactive || active) {
            if (T* match = object->GetComponent<T>()) {
                return match;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
