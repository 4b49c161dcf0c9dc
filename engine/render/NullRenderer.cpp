/*
 * Every call returns without touching the engine; Screenshot alone has an effect, naming the
 * requested path in its warning.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

namespace engine {

void NullRenderer::Render(Engine&) {}

bool NullRenderer::Screenshot(const std::string& path) {
    Log::Warning("Screenshot '" + path + "' not written: the null renderer draws nothing");
    return false;
}

void NullRenderer::Resize(int, int) {}

}  // namespace engine
