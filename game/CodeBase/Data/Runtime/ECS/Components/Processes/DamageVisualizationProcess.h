#pragma once

#include <utility>
#include <vector>
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"

namespace CodeBase {

// A hit flash in progress: the renderers' own materials, saved before the flash.
struct DamageVisualizationProcess {
    using CachedMaterials = std::vector<std::pair<engine::Ref<engine::MeshRenderer>, std::vector<engine::Ref<engine::Material>>>>;

    float Duration = 0.0f;
    CachedMaterials CachedSharedMaterials;
    float Time = 0.0f;
};

}  // namespace CodeBase
