#pragma once

#include <vector>
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"

namespace CodeBase {

// Every mesh renderer under an actor's object, inactive ones included, collected once at assembly.
struct MeshRendererComponent {
    std::vector<engine::Ref<engine::MeshRenderer>> MeshRenderers;
};

}  // namespace CodeBase
