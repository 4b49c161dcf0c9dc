#pragma once
// Instantiation: a deep copy of a template or a scene object.
//
// The copy has the original's names, active flags, placements, components (with their registered
// fields and enabled flags) and children; references inside the copied tree are remapped to the
// copy, references outside it are kept. The original is untouched. The copy is built outside the
// scene; when an injector is given, every component of the copy that declares Construct is
// injected (parents first, components in order) before the copy enters the scene, so injection
// comes before Awake, OnEnable and Start. The copy is placed (a given position and rotation, or
// the original's world placement when it stays) before it is switched on, so Awake and OnEnable
// see where it stands.

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Container;
class SceneObject;
class Transform;

struct InstantiateParams {
    Transform* parent = nullptr;
    // Keep the original's world placement instead of taking its local placement under the parent.
    bool worldPositionStays = false;
    // World placement of the copy's root, when given.
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    Container* injector = nullptr;
};

SceneObject* InstantiateObject(const SceneObject& original, const InstantiateParams& params);

// Instantiates under `parent` (keeping the original's local placement) with injection.
SceneObject* InstantiateWithInjection(Container& container, const SceneObject& original, Transform* parent = nullptr);

}  // namespace engine
