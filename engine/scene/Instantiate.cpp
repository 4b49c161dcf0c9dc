/*
 * Makes a deep copy of an object tree and puts it into the scene. The Object::Instantiate
 * overloads and InstantiateWithInjection just fill an InstantiateParams for InstantiateObject,
 * which runs the steps in a fixed order: copy the tree, remap references, inject, then attach,
 * place and switch on. Copy fills a RemapContext from originals to copies and a flat list of the
 * copied components, and the later passes work from those two. Until Attach, a unique_ptr holds
 * the copy, so an exception in an earlier step destroys it.
 */
#include "engine/scene/Instantiate.h"

#include <memory>
#include <vector>

#include "engine/assets/SerializationContext.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Instantiator {
public:
    // Recursive, parents first: an object's components enter copies before those of its children,
    // and that is the order in which they are remapped and injected. Components already marked
    // destroyed are left out.
    static std::unique_ptr<SceneObject> Copy(const SceneObject& original, RemapContext& remap,
                                             std::vector<Component*>& copies) {
        std::unique_ptr<SceneObject> copy(new SceneObject(original.Name()));
        copy->activeSelf_ = original.activeSelf_;
        remap.Add(&original, copy.get());
        for (const auto& component : original.components_) {
            if (component->destroyed_) {
                continue;
            }
            const TypeInfo& type = *component->GetTypeInfo();
            Component* target = nullptr;
            // A new object already has its transform, so that one is reused or replaced, not
            // joined by a second.
            if (component.get() == static_cast<Component*>(original.transform_)) {
                if (type.id != TypeIdOf<Transform>()) {
                    target = copy->AddComponent(type);  // replaces the plain transform
                } else {
                    target = copy->transform_;
                }
            } else {
                if (!type.create) {
                    throw ArgumentException("Instantiate: the component type '" + type.name + "' of '" +
                                            original.Name() + "' cannot be created");
                }
                std::unique_ptr<Component> made(static_cast<Component*>(type.create()));
                target = made.get();
                made->owner_ = copy.get();
                made->typeInfo_ = &type;
                copy->components_.push_back(std::move(made));
            }
            // Only registered fields are carried over. A reference copied here can still point
            // into the original tree until InstantiateObject remaps it.
            type.ForEachField([&](const FieldInfo& field) { field.copy(target, component.get()); });
            target->enabled_ = component->enabled_;
            remap.Add(component.get(), target);
            copies.push_back(target);
        }
        for (const auto& child : original.children_) {
            std::unique_ptr<SceneObject> childCopy = Copy(*child, remap, copies);
            childCopy->parent_ = copy.get();
            copy->children_.push_back(std::move(childCopy));
        }
        return copy;
    }

    // Puts the copy into the scene (under `parent`, or at the top of the active scene) switched
    // off, runs `place`, then switches it on as the original was: Awake and OnEnable of its
    // components see the placement the caller asked for.
    template <class Place>
    static void Attach(std::unique_ptr<SceneObject> copy, Transform* parent, Place&& place) {
        SceneObject* raw = copy.get();
        const bool activeSelf = raw->activeSelf_;
        // Off while it joins the tree, so that nothing in the copy is activated before place has
        // run.
        raw->activeSelf_ = false;
        if (parent) {
            parent->GetSceneObject()->AdoptChild(std::move(copy));
        } else {
            Scene& scene = SceneManager::Instance().ActiveScene();
            raw->SetSceneRecursive(&scene);
            scene.roots_.push_back(std::move(copy));
        }
        place();
        raw->activeSelf_ = activeSelf;
        // Applies the restored flag; the copy of an object that was switched off stays off.
        raw->RefreshActiveInHierarchy();
    }
};

SceneObject* InstantiateObject(const SceneObject& original, const InstantiateParams& params) {
    RemapContext remap;
    std::vector<Component*> copies;
    copies.reserve(16);
    std::unique_ptr<SceneObject> copy = Instantiator::Copy(original, remap, copies);
    // A separate pass, because a field may refer to something copied later, such as a parent's
    // component pointing at one on its child; the context is complete only now.
    for (Component* component : copies) {
        component->GetTypeInfo()->ForEachField([&](const FieldInfo& field) {
            if (field.remap) {
                field.remap(component, remap);
            }
        });
    }
    if (params.injector) {
        for (Component* component : copies) {
            if (auto inject = component->GetTypeInfo()->inject) {
                inject(*params.injector, component);
            } else if (component->GetTypeInfo()->declaresConstruct) {
                // The copy goes on without injection for this component; the error is logged, not
                // thrown.
                Log::Error("Instantiate: component " + component->GetTypeInfo()->name +
                           " declares Construct but its type is not registered, so it was not injected");
            }
        }
    }
    SceneObject* raw = copy.get();
    Transform* transform = raw->GetTransform();
    const Vector3 originalWorldPosition = original.GetTransform()->Position();
    const Quaternion originalWorldRotation = original.GetTransform()->Rotation();
    Instantiator::Attach(std::move(copy), params.parent, [&] {
        // A given position or rotation takes precedence over worldPositionStays. With only one of
        // the two given, the other comes from the original's world placement, not from its local
        // value under the new parent.
        if (params.position || params.rotation) {
            transform->SetPositionAndRotation(params.position.value_or(originalWorldPosition),
                                              params.rotation.value_or(originalWorldRotation));
        } else if (params.worldPositionStays && params.parent) {
            transform->SetPositionAndRotation(originalWorldPosition, originalWorldRotation);
        }
    });
    // By now the parent object or the active scene's root list has taken over the copy; the caller
    // gets a plain pointer.
    return raw;
}

SceneObject* Object::Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    InstantiateParams params;
    params.parent = parent;
    params.worldPositionStays = worldPositionStays;
    return InstantiateObject(original, params);
}

SceneObject* Object::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    InstantiateParams params;
    params.parent = parent;
    params.position = position;
    params.rotation = rotation;
    return InstantiateObject(original, params);
}

SceneObject* InstantiateWithInjection(Container& container, const SceneObject& original, Transform* parent) {
    InstantiateParams params;
    params.parent = parent;
    params.injector = &container;
    return InstantiateObject(original, params);
}

}  // namespace engine
