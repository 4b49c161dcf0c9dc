/*
 * Builds sprites from image files, whole textures or shapes computed pixel by pixel. Loading a
 * file goes through FromTexture, which covers the whole texture, and on to the constructor, which
 * checks the texture, rectangle and scale. GenerateShape takes the alpha of each pixel from
 * ShapeAlpha, wraps the bytes in a texture and hands that to the same constructor. Builtin and
 * FindBuiltin generate nothing themselves but ask RenderAssets for the engine's own sprites.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderAssets.h"

namespace engine {

namespace {

// Indexed by the value of SpriteShape, so the names must stand in the order of the enumerators.
constexpr const char* kShapeNames[kSpriteShapeCount] = {"Square", "Circle", "Ring", "SoftCircle",
                                                        "RoundedRect"};
constexpr int kShapeSize = 64;
constexpr float kHalf = kShapeSize * 0.5f;
constexpr float kRingThickness = 8.0f;
constexpr float kCornerRadius = 16.0f;

// Alpha of the shape at a pixel centre given relative to the image centre.
float ShapeAlpha(SpriteShape shape, float x, float y) {
    const float distance = std::sqrt(x * x + y * y);
    switch (shape) {
        case SpriteShape::Square:
            return 1.0f;
        case SpriteShape::Circle:
            // Alpha falls across the one pixel around the edge: a distance of 31.5 gives 1, 32
            // gives 0.5 and 32.5 gives 0.
            return Mathf::Clamp01(kHalf - distance + 0.5f);
        case SpriteShape::Ring:
            // The first factor cuts at the outer radius 32, the second at the inner radius 24, so
            // alpha is 1 only from 24.5 to 31.5.
            return Mathf::Clamp01(kHalf - distance + 0.5f) *
                   Mathf::Clamp01(distance - (kHalf - kRingThickness) + 0.5f);
        case SpriteShape::SoftCircle: {
            // Corner pixels lie farther out than 32, and the clamp holds them at alpha 0; halfway
            // out, t = 0.5 gives 0.5.
            const float t = Mathf::Clamp01(distance / kHalf);
            return 1.0f - t * t * (3.0f - 2.0f * t);
        }
        case SpriteShape::RoundedRect: {
            // Signed distance to a rounded square.
            const float qx = std::abs(x) - (kHalf - kCornerRadius);
            const float qy = std::abs(y) - (kHalf - kCornerRadius);
            const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) +
                                            std::max(qy, 0.0f) * std::max(qy, 0.0f));
            // Negative inside the shape. At the corner pixel (31.5, 31.5) qx and qy are 15.5,
            // outside is about 21.9 and the distance 5.9, so alpha is 0; at (31.5, 0.5) the
            // distance is -0.5 and alpha is 1.
            const float signedDistance = outside + std::min(std::max(qx, qy), 0.0f) - kCornerRadius;
            return Mathf::Clamp01(0.5f - signedDistance);
        }
    }
    return 0.0f;
}

}  // namespace

const char* SpriteShapeName(SpriteShape shape) noexcept {
    return kShapeNames[static_cast<int>(shape)];
}

Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, engine::Rect rect,
               Vector2 normalizedPivot, float pixelsPerUnit, Vector4 border)
    : Object(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(normalizedPivot.x * rect.width, normalizedPivot.y * rect.height),
      pixelsPerUnit_(pixelsPerUnit),
      border_(border) {
    if (!texture_) {
        throw ArgumentException("Sprite '" + Name() + "': a sprite needs a texture");
    }
    // Written as a negated conjunction so that a NaN, which fails each comparison, is rejected
    // too.
    if (!(rect.x >= 0.0f && rect.y >= 0.0f && rect.width > 0.0f && rect.height > 0.0f &&
          rect.xMax() <= static_cast<float>(texture_->Width()) && rect.yMax() <= static_cast<float>(texture_->Height()))) {
        throw ArgumentException("Sprite '" + Name() + "': the rectangle leaves the texture or is empty");
    }
    if (!(pixelsPerUnit > 0.0f)) {
        throw ArgumentException("Sprite '" + Name() + "': pixelsPerUnit must be positive");
    }
}

std::shared_ptr<Sprite> Sprite::LoadFromFile(const std::string& path, float pixelsPerUnit,
                                             Vector2 normalizedPivot, Vector4 border) {
    return FromTexture(Texture2D::LoadFromFile(path), pixelsPerUnit, normalizedPivot, border);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit,
                                            Vector2 normalizedPivot, Vector4 border) {
    const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()),
                             static_cast<float>(texture->Height()));
    std::string name = texture->Name();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), whole, normalizedPivot,
                                    pixelsPerUnit, border);
}

Sprite* Sprite::Builtin(SpriteShape shape) {
    return RenderAssets::Instance().Builtin(shape).get();
}

std::shared_ptr<Sprite> Sprite::FindBuiltin(std::string_view key) {
    // Null also when the asset found is of another type, since the cast then fails.
    return std::dynamic_pointer_cast<Sprite>(RenderAssets::Instance().FindBuiltin(key));
}

std::shared_ptr<Sprite> Sprite::GenerateShape(SpriteShape shape) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kShapeSize * kShapeSize * 4));
    for (int row = 0; row < kShapeSize; ++row) {
        for (int col = 0; col < kShapeSize; ++col) {
            // Pixel centres run from -31.5 at index 0 to 31.5 at index 63, symmetric about the
            // image centre.
            const float alpha = ShapeAlpha(shape, static_cast<float>(col) + 0.5f - kHalf,
                                           static_cast<float>(row) + 0.5f - kHalf);
            std::uint8_t* pixel =
                pixels.data() + static_cast<std::size_t>((row * kShapeSize + col) * 4);
            // White even where alpha is 0, so filtering between neighbouring pixels blends no dark
            // colour into the edges.
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    const std::string name = kShapeNames[static_cast<int>(shape)];
    auto texture = std::make_shared<Texture2D>(name, kShapeSize, kShapeSize, std::move(pixels));
    const Vector4 border = shape == SpriteShape::RoundedRect
                               ? Vector4(kCornerRadius, kCornerRadius, kCornerRadius, kCornerRadius)
                               : Vector4::Zero();
    return std::make_shared<Sprite>(name, std::move(texture),
                                    engine::Rect(0.0f, 0.0f, kShapeSize, kShapeSize),
                                    Vector2(0.5f, 0.5f), static_cast<float>(kShapeSize), border);
}

}  // namespace engine
