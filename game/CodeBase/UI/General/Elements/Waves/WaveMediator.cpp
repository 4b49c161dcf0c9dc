/*
 * Binds the marker's two images and the outline's transform to their reflected names, and has
 * unset ones reported on awaking.
 */
#include "CodeBase/UI/General/Elements/Waves/WaveMediator.h"

#include "CodeBase/Logic/General/Views/ViewReferences.h"
#include "engine/assets/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase {

void WaveMediator::Awake() { ReportUnsetReferences(*this); }

void WaveMediator::Reflect(engine::TypeBuilder<WaveMediator>& type) {
    // The outline's image and transform are separate references, so a template must set both for
    // the entrance animation.
    type.Field("_rectangleImage", &WaveMediator::_rectangleImage)
        .Field("_cycleImage", &WaveMediator::_cycleImage)
        .Field("_cycleTransform", &WaveMediator::_cycleTransform);
}

ENGINE_REGISTER_COMPONENT(WaveMediator)

}  // namespace CodeBase
