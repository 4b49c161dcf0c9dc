#pragma once
// GlRenderer: draws an engine's frame with OpenGL 3.3 core into a framebuffer of its own, which
// can be read back (ReadPixels, Screenshot) and shown in a window (Present).
//
// A frame, at the screen's size (Screen::Width/Height; the framebuffer follows it):
// 1. 3D pass from the main camera (Camera::Main()) with its ProjectionMatrix() and
//    WorldToCameraMatrix() exactly as they read, into the camera's pixel rectangle. Clear flags:
//    SolidColor and Skybox clear to the background colour (there is no skybox), Depth clears
//    depth only, Nothing clears nothing. Outside the camera's rectangle, and when there is no
//    camera, the frame is black.
// 2. Opaque mesh renderers, each material slot drawn (see MeshRenderer), lit by one directional
//    light plus ambient: colour x (ambient 0.4 + 0.6 x max(0, N.L)) + emission, unlit materials
//    colour + emission. The light travels along the forward axis of Euler angles (50, -30, 0):
//    downward, along +z and toward -x, so tops, faces toward -z and faces toward +x are lit.
//    Depth-tested (less or equal, so a later slot over the same triangles shows), back faces
//    culled on the winding rule of Mesh (a mirroring transform, negative determinant, is drawn
//    with the winding reversed). The projection is taken not to mirror. A mesh renderer whose
//    (posed) bounds lie wholly outside the camera's CullingMatrix() volume is skipped.
// 3. Transparent material slots and sprite renderers, alpha-blended with depth test but no depth
//    writes, by sorting order (transparent meshes count as 0), then farther first (distance
//    along the camera's view axis of the transform's position, for meshes of their bounds'
//    centre), then meshes before sprites in enable order. Sprites are drawn from both sides;
//    billboards take the camera's right and up axes from its world-to-camera matrix.
// 4. The UI over everything, without depth: after UiSystem::Refresh, every graphic of
//    UiSystem::DrawOrder() (camera canvases below overlay ones, then hierarchy order), in screen
//    pixels (z ignored), its colour's alpha times its canvas groups' alpha.
//    - Image: the sprite's rectangle stretched over the rect (preserveAspect: shrunk to the
//      sprite's proportions about the pivot), or a plain rectangle without a sprite, tinted; a
//      fill shows the fraction of the rect from its origin (radial: a sweep about the centre,
//      measured across the rect, from the origin's edge midpoint). Sprite borders are not sliced.
//    - Text: DejaVu Sans (/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf; when it cannot be
//      read, texts are not drawn and that is logged once), laid out by Font in the rect with the
//      alignment, wrapped at spaces, rasterised at font size x the rect's scale so that one glyph
//      pixel is one screen pixel; unrotated text is snapped to whole pixels.
// Colours are used as given: no gamma conversion on the way to the screen, so an unlit colour
// reads back as itself. The frame is opaque (alpha 1 everywhere).
//
// Posing: SetPoseProvider (see IPoseProvider) adds a per-renderer local transform.
//
// GL objects for meshes and textures are made on first use and kept while their asset lives
// (meshes and textures do not change after construction); stale ones are dropped from time to
// time. Everything here needs the GL context that was current at construction to be current.

#include <memory>
#include <string>

#include "engine/render/IRenderer.h"

namespace engine {

class IPoseProvider;
class Texture2D;

class GlRenderer final : public IRenderer {
public:
    // Looks a GL function up by name (SDL_GL_GetProcAddress).
    using ProcLoader = void* (*)(const char* name);

    // Needs a current OpenGL 3.3 core context. Throws std::runtime_error saying what is missing
    // when the context is older, lacks a function, or a shader or the framebuffer cannot be made.
    GlRenderer(ProcLoader loader, int width, int height);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(Engine& engine) override;
    // Writes the last frame as an opaque RGBA PNG of the framebuffer's size, encoded in memory and
    // written by FileWriter: the file is the whole image, or a failure is logged with the path and
    // the reason and an existing file is left as it was.
    bool Screenshot(const std::string& path) override;
    // Sizes the framebuffer (at least 1 x 1); Render also follows the screen's size.
    void Resize(int width, int height) override;

    // Copies the last frame onto the default framebuffer of the current context, scaled to the
    // drawable size; the caller swaps buffers.
    void Present(int drawableWidth, int drawableHeight);
    // The last frame, bottom row first.
    std::shared_ptr<Texture2D> ReadPixels() const;
    int Width() const noexcept;
    int Height() const noexcept;
    // Renderer, vendor and version strings of the context.
    std::string DeviceDescription() const;

    // Not owned; it must outlive its use here (set null before it goes).
    void SetPoseProvider(IPoseProvider* provider) noexcept;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
