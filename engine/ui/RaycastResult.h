#pragma once
// One graphic hit by a UI raycast.

#include "engine/scene/Ref.h"

namespace engine {

class Graphic;
class SceneObject;

struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Graphic> graphic;
};

}  // namespace engine
