#pragma once
// NullRenderer: the renderer of runs without graphics. It draws nothing, and a screenshot fails
// with a logged warning.

#include "engine/render/IRenderer.h"

namespace engine {

class NullRenderer final : public IRenderer {
public:
    void Render(Engine& engine) override;
    bool Screenshot(const std::string& path) override;
    void Resize(int width, int height) override;
};

}  // namespace engine
