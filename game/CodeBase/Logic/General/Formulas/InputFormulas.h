#pragma once
// Camera-relative stick directions and UI hit tests; one instance serves the whole run.
//
// ConvertInputToDirection adds input.y times the main camera's forward axis and input.x times its
// right axis, each flattened onto the ground but not normalised (a camera looking down weighs
// forward input less), and normalises the sum; a sum not longer than 0.00001 gives the zero
// vector, and so does a scene without a main camera.
//
// The UI queries ask the current engine's event system and reuse one pointer record and one result
// list, so they allocate nothing per call (once the list has grown to the most hits seen); they
// must not interleave, and every answer is used before the next query.

#include <vector>

#include "CodeBase/Logic.Interfaces/General/Formulas/IInputFormulas.h"

namespace CodeBase {

class InputFormulas final : public IInputFormulas {
public:
    InputFormulas();

    engine::Vector3 ConvertInputToDirection(engine::Vector2 input) override;
    bool HasUI(engine::Vector3 clickPosition) override;
    const std::vector<engine::RaycastResult>& GetRaycastResults(
        engine::Vector3 clickPosition) override;
    bool HasClick(engine::Vector3 clickPosition,
                  const std::vector<engine::Ref<engine::SceneObject>>& objects) override;

private:
    // Where a UI query points.
    struct PointerEventData {
        engine::Vector2 position;
    };

    PointerEventData _pointerEventData;
    std::vector<engine::RaycastResult> _raycastResults;
};

}  // namespace CodeBase
