#pragma once
// IRenderer: what draws an engine's cameras, renderers and UI. Attached to an engine through
// RenderSystem::SetRenderer, it is called in the frame loop's render slot, after the end-of-frame
// destructions, so it never sees an object destroyed in that frame.

#include <string>

namespace engine {

class Engine;

class IRenderer {
public:
    virtual ~IRenderer() = default;
    // Draws one frame of the engine.
    virtual void Render(Engine& engine) = 0;
    // Writes the last drawn frame to a PNG file; false, with the reason logged, when it cannot.
    virtual bool Screenshot(const std::string& path) = 0;
    // The drawable area changed to width x height pixels.
    virtual void Resize(int width, int height) = 0;
};

}  // namespace engine
