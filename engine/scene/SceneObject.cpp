/*
 * Builds the object tree and keeps each object's active state in step with it. An object counts as
 * active when it is in a scene, not being destroyed, switched on itself and under an active
 * parent. Adopting a child or switching an object recomputes this downwards, and a change runs the
 * components' Awake, OnEnable or OnDisable and informs the scene manager. Links and ownership are
 * set before those callbacks run, because they may look at the tree or alter it.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Errors.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform->typeInfo_ = &TypeRegistry::Get<Transform>();
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children go first, while this object's own transform and components still exist.
    children_.clear();
    // Newest first, so that the transform goes last.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    if (parent) {
        parent->GetSceneObject()->AdoptChild(std::move(object));
    } else {
        Scene& scene = SceneManager::Instance().ActiveScene();
        raw->parent_ = nullptr;
        // The scene must be set before the refresh, which treats an object without a scene as
        // inactive.
        raw->SetSceneRecursive(&scene);
        scene.roots_.push_back(std::move(object));
        raw->RefreshActiveInHierarchy();
    }
    return raw;
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // Under an inactive parent this runs no callbacks: activeSelf_ is kept, and the parent's own
    // refresh applies it later.
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    const bool shouldBeActive =
        scene_ != nullptr && !destroying_ && activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (shouldBeActive == activeInHierarchy_) {
        return;  // children depend only on this flag and their own
    }
    activeInHierarchy_ = shouldBeActive;
    // Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (shouldBeActive) {
            ActivateComponent(component);
        } else {
            DeactivateComponent(component);
        }
        if (activeInHierarchy_ != shouldBeActive) {
            return;  // a callback switched the object again; that call finished the job
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Each child reads this object's current flag, so a callback that switches it during the
        // loop does not leave later children with an outdated state.
        children_[i]->RefreshActiveInHierarchy();
    }
}

void SceneObject::ActivateComponent(Component& component) {
    if (component.destroyed_ || !activeInHierarchy_) {
        return;
    }
    if (!component.awoken_) {
        // Set before the call, so that Awake runs once even if it throws or sets off another
        // activation.
        component.awoken_ = true;
        CallGuarded([&] { component.Awake(); });
        if (!activeInHierarchy_ || component.destroyed_) {
            return;
        }
    }
    // Awake runs for a disabled component too, but OnEnable does not. enabled_ is read after
    // Awake, which may have changed it.
    if (component.enabled_ && !component.enabledInScene_) {
        component.enabledInScene_ = true;
        // Registered before OnEnable, so that an OnEnable which disables the component again can
        // undo the registration.
        SceneManager::Instance().OnComponentEnabled(component);
        CallGuarded([&] { component.OnEnable(); });
    }
}

void SceneObject::DeactivateComponent(Component& component) {
    if (!component.enabledInScene_) {
        return;
    }
    // Cleared first, so a nested call returns at once and OnDisable runs once for each enabling.
    component.enabledInScene_ = false;
    SceneManager::Instance().OnComponentDisabled(component);
    CallGuarded([&] { component.OnDisable(); });
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (type.kind != TypeKind::Component || !type.create) {
        throw ArgumentException("AddComponent: '" + type.name + "' is not a component type the engine can create");
    }
    // The cast is unchecked; the kind test above is what vouches for the type.
    std::unique_ptr<Component> component(static_cast<Component*>(type.create()));
    return AttachComponent(std::move(component), type);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    component->owner_ = this;
    component->typeInfo_ = &type;
    Component* raw = component.get();
    if (auto* transform = dynamic_cast<Transform*>(raw)) {
        // A specialised transform (a rect transform) takes the plain one's place and placement.
        assert(typeid(*transform_) == typeid(Transform) && "an object has one transform");
        transform->SetLocalPosition(transform_->LocalPosition());
        transform->SetLocalRotation(transform_->LocalRotation());
        transform->SetLocalScale(transform_->LocalScale());
        std::unique_ptr<Component> old = std::move(components_.front());
        // Slot 0 stays the transform's, which the destructor relies on to free it last.
        components_.front() = std::move(component);
        transform_ = transform;
        old->destroyed_ = true;
        old.reset();
        if (activeInHierarchy_) {
            ActivateComponent(*raw);
        }
        return raw;
    }
    // Stored before activation, so that Awake can already find the component with GetComponent.
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        ActivateComponent(*raw);
    }
    return raw;
}

// Changes only the pointers and runs no callbacks; a caller that may alter the active state must
// refresh it afterwards.
void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child, int index) {
    SceneObject* raw = child.get();
    raw->parent_ = this;
    raw->SetSceneRecursive(scene_);
    // With three children, index 1 inserts before the second one, while -1 or 3 appends.
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    raw->transform_->MarkDirty();
    raw->RefreshActiveInHierarchy();
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    if (!child || child->scene_ != nullptr || child->parent_ != nullptr) {
        throw ArgumentException("AddChild: the child of '" + Name() + "' must be a detached object");
    }
    SceneObject* raw = child.get();
    // If this object is active in a scene, the child's Awake and OnEnable can run before AddChild
    // returns.
    AdoptChild(std::move(child));
    return raw;
}

std::unique_ptr<SceneObject> SceneObject::Release() {
    // The object must have a parent or a scene, as one of the two is dereferenced here. The caller
    // has to keep the result, or the object is deleted.
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != siblings.end() && "Release: the object is not owned by its parent or scene");
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    // scene_ is left as it was; whoever takes the object over sets the new one.
    parent_ = nullptr;
    return self;
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // Without a slash, npos makes substr take the whole rest, and the emptied path ends the
        // loop. Empty and "." parts are skipped, so "a//./b" finds the same object as "a/b".
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") {
            continue;
        }
        const SceneObject* next = nullptr;
        // The first child of that name is taken and there is no going back: with two children "a",
        // of which only the second has a "b", "a/b" gives null.
        for (const auto& child : current->children_) {
            if (child->Name() == name) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

}  // namespace engine
