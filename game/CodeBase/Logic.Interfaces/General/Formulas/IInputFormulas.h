#pragma once
// Ground directions of stick input relative to the main camera, and hit tests of screen points
// (pixels from the bottom-left; only x and y are read) against the user interface.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {
class SceneObject;
}

namespace CodeBase {

class IInputFormulas {
public:
    virtual ~IInputFormulas() = default;

    // The unit ground direction of a stick input relative to the main camera, or the zero vector.
    virtual engine::Vector3 ConvertInputToDirection(engine::Vector2 input) = 0;
    // Whether any raycast-target UI element lies under the screen point.
    virtual bool HasUI(engine::Vector3 clickPosition) = 0;
    // Every UI element under the screen point, topmost first. The list is shared: it is valid
    // only until the next query on this instance.
    virtual const std::vector<engine::RaycastResult>& GetRaycastResults(
        engine::Vector3 clickPosition) = 0;
    // Whether one of exactly these objects (not their children) is among the UI elements under
    // the screen point, topmost or not.
    virtual bool HasClick(engine::Vector3 clickPosition,
                          const std::vector<engine::Ref<engine::SceneObject>>& objects) = 0;
};

}  // namespace CodeBase
