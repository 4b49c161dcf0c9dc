#pragma once
// Sprite: a rectangle of a texture drawn as a 2D image, on a sprite renderer in the world or on a
// UI image.
//
// Units: the rectangle, pivot and border are in texture pixels measured from the bottom-left
// (see Texture2D). The sprite's size in world units is its rectangle's size / pixelsPerUnit, and
// its pivot is the point of the rectangle that sits at the renderer's position. The border
// (left, bottom, right, top) marks the edges that 9-slicing keeps unstretched.
//
// Built-in shapes, made once per engine on first request: white RGB with the shape in alpha,
// 64 x 64 pixels, 64 pixels per unit (one world unit across), pivot at the centre.
//   Square       fully opaque
//   Circle       a disc filling the square, edges anti-aliased over one pixel
//   Ring         the circle's outer edge, 8 pixels thick
//   SoftCircle   opaque at the centre, alpha fading smoothly to 0 at the edge
//   RoundedRect  a square with corners of radius 16, border 16 on every side for 9-slicing
// Catalogue keys name them "builtin:Circle" and so on.
//
// Ownership: the built-ins belong to the engine (RenderAssets); a loaded sprite belongs to
// whoever holds it. A sprite keeps its texture alive.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Object.h"

namespace engine {

enum class SpriteShape : std::uint8_t { Square, Circle, Ring, SoftCircle, RoundedRect };
inline constexpr int kSpriteShapeCount = static_cast<int>(SpriteShape::RoundedRect) + 1;
// "Circle" for SpriteShape::Circle, and so on.
const char* SpriteShapeName(SpriteShape shape) noexcept;

class Sprite final : public Object {
public:
    // normalizedPivot is relative to the rectangle: (0, 0) its bottom-left, (0.5, 0.5) its centre.
    // ArgumentException when there is no texture, the rectangle leaves the texture or is empty, or
    // pixelsPerUnit <= 0.
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, engine::Rect rect,
           Vector2 normalizedPivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
           Vector4 border = {});

    // A sprite over the whole of an image file (see Texture2D::LoadFromFile for errors).
    static std::shared_ptr<Sprite> LoadFromFile(const std::string& path,
                                                float pixelsPerUnit = 100.0f,
                                                Vector2 normalizedPivot = {0.5f, 0.5f},
                                                Vector4 border = {});
    // A sprite over the whole of a texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture,
                                               float pixelsPerUnit = 100.0f,
                                               Vector2 normalizedPivot = {0.5f, 0.5f},
                                               Vector4 border = {});
    // The current engine's built-in sprite of the shape.
    static Sprite* Builtin(SpriteShape shape);
    // The current engine's built-in sprite named by a catalogue key ("builtin:Circle"); null
    // when the key names no built-in sprite.
    static std::shared_ptr<Sprite> FindBuiltin(std::string_view key);
    // A newly generated built-in shape, owned by the caller.
    static std::shared_ptr<Sprite> GenerateShape(SpriteShape shape);

    Texture2D* Texture() const noexcept { return texture_.get(); }
    const std::shared_ptr<Texture2D>& TextureShared() const noexcept { return texture_; }
    // The rectangle within the texture, in pixels.
    const engine::Rect& Rect() const noexcept { return rect_; }
    // The pivot in pixels from the rectangle's bottom-left corner.
    Vector2 Pivot() const noexcept { return pivot_; }
    float PixelsPerUnit() const noexcept { return pixelsPerUnit_; }
    // Left, bottom, right, top, in pixels.
    Vector4 Border() const noexcept { return border_; }
    // The image file the texture came from; empty for generated sprites.
    const std::string& FilePath() const noexcept { return texture_->FilePath(); }

private:
    std::shared_ptr<Texture2D> texture_;
    engine::Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
};

}  // namespace engine
