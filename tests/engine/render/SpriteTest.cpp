/*
 * Checks the built-in sprites, sprites loaded from image files and the arguments that textures and
 * sprites refuse. Pixels are read through the sprite's texture, where row 0 is the bottom row. The
 * load test therefore writes an image with its top row first and expects the rows in reverse.
 * Built-in sprites are made under an Engine, while loading a file and building a texture work here
 * without one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/assets/AssetError.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

float AlphaAt(const Sprite& sprite, int x, int y) {
    return sprite.Texture()->GetPixel(x, y).a;
}

TEST(Sprite, BuiltinShapesAreDrawnInAlpha) {
    Engine engine;
    // The cast visits every shape only while the enum's values run from 0 to the count without
    // gaps.
    for (int i = 0; i < kSpriteShapeCount; ++i) {
        const auto shape = static_cast<SpriteShape>(i);
        SCOPED_TRACE(SpriteShapeName(shape));
        const Sprite& sprite = *Sprite::Builtin(shape);
        EXPECT_EQ(Sprite::Builtin(shape), &sprite) << "made once per engine";
        EXPECT_EQ(Sprite::FindBuiltin(std::string("builtin:") + SpriteShapeName(shape)).get(),
                  &sprite);
        EXPECT_EQ(sprite.Rect(), Rect(0, 0, 64, 64));
        // The pivot is stored in pixels, so the middle of a 64 pixel square is (32, 32).
        EXPECT_EQ(sprite.Pivot(), Vector2(32, 32));
        EXPECT_FLOAT_EQ(sprite.PixelsPerUnit(), 64.0f);
        // Holds for the ring too, whose centre is fully transparent, so the shape is carried by
        // alpha alone.
        EXPECT_EQ(sprite.Texture()->GetPixel(32, 32).r, 1.0f)
            << "white, tinted by whoever draws it";
    }
    const Sprite& square = *Sprite::Builtin(SpriteShape::Square);
    const Sprite& circle = *Sprite::Builtin(SpriteShape::Circle);
    const Sprite& ring = *Sprite::Builtin(SpriteShape::Ring);
    const Sprite& soft = *Sprite::Builtin(SpriteShape::SoftCircle);
    const Sprite& rounded = *Sprite::Builtin(SpriteShape::RoundedRect);
    EXPECT_EQ(AlphaAt(square, 0, 0), 1.0f);
    EXPECT_EQ(AlphaAt(circle, 32, 32), 1.0f);
    EXPECT_EQ(AlphaAt(circle, 0, 0), 0.0f);
    // The centre of this pixel is about 31.5 from the middle, just inside a radius of 32. A little
    // edge smoothing is allowed, so the check asks for more than 0.9 and not for 1.
    EXPECT_GT(AlphaAt(circle, 0, 32), 0.9f) << "the disc reaches the edges";
    EXPECT_EQ(AlphaAt(ring, 32, 32), 0.0f);
    // The band is solid 2 pixels in from the edge and has already ended at 12, so the ring is thin
    // and its hole is wide.
    EXPECT_EQ(AlphaAt(ring, 2, 32), 1.0f);
    EXPECT_EQ(AlphaAt(ring, 12, 32), 0.0f);
    EXPECT_EQ(AlphaAt(soft, 31, 31), 1.0f);
    // Halfway out the soft circle must be partly transparent, which separates a gradual fade from
    // a hard edge.
    EXPECT_GT(AlphaAt(soft, 16, 32), 0.3f);
    EXPECT_LT(AlphaAt(soft, 16, 32), 0.9f);
    EXPECT_EQ(AlphaAt(soft, 0, 32), 0.0f);
    EXPECT_EQ(AlphaAt(rounded, 0, 0), 0.0f);
    EXPECT_EQ(AlphaAt(rounded, 0, 32), 1.0f);
    // Only the extreme corner is cut away. Five pixels in on the diagonal is already solid, so the
    // rounding stays well within the 16 pixel border.
    EXPECT_EQ(AlphaAt(rounded, 5, 5), 1.0f);
    EXPECT_EQ(rounded.Border(), Vector4(16, 16, 16, 16));
    EXPECT_EQ(circle.Border(), Vector4::Zero());
    EXPECT_EQ(Sprite::FindBuiltin("builtin:Cube"), nullptr);
}

TEST(Sprite, LoadsImageFilesBottomRowFirst) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "engine_render_sprite_test";
    // This succeeds as well when the directory is left over from an earlier run.
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "Marker.png").string();
    // Two columns, three rows, stored top row first as files are: red on top, blue at the bottom.
    const unsigned char pixels[] = {255, 0,   0,   255, 255, 0,   0,   255,  //
                                    0,   255, 0,   255, 0,   255, 0,   128,  //
                                    0,   0,   255, 255, 0,   0,   255, 255};
    // The last argument is the length of a row in bytes, 2 pixels * 4 channels. The writer returns
    // 0 on failure, and then there is nothing to load.
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 3, 4, pixels, 2 * 4), 0);

    // The pivot goes in as a fraction of the size and comes out in pixels: (0.5, 0) of a 2 by 3
    // image is (1, 0).
    const auto sprite = Sprite::LoadFromFile(path, 10.0f, {0.5f, 0.0f}, {1, 0, 1, 0});
    EXPECT_EQ(sprite->Name(), "Marker");
    EXPECT_EQ(sprite->FilePath(), path);
    EXPECT_EQ(sprite->Rect(), Rect(0, 0, 2, 3));
    EXPECT_EQ(sprite->Pivot(), Vector2(1, 0));
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 10.0f);
    EXPECT_EQ(sprite->Border(), Vector4(1, 0, 1, 0));
    // The last row of the file becomes row 0, so blue is at the bottom and red at y 2. The middle
    // row stays in place and is used to check alpha.
    EXPECT_EQ(sprite->Texture()->GetPixel(0, 0), Color::Blue());
    EXPECT_EQ(sprite->Texture()->GetPixel(1, 2), Color::Red());
    EXPECT_NEAR(sprite->Texture()->GetPixel(1, 1).a, 128.0f / 255.0f, 1e-6f);

    const std::string missing = (dir / "Missing.png").string();
    try {
        Sprite::LoadFromFile(missing);
        ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
        // The message has to name the full path, so that whoever reads it can find the file.
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
    std::filesystem::remove_all(dir);
}

TEST(Sprite, BadTexturesAndRectanglesAreRefusedInEveryBuild) {
    auto texture = std::make_shared<Texture2D>("Square", 2, 2, std::vector<std::uint8_t>(16, 255));
    // Each coordinate is checked by itself. In a 2 by 2 texture (2, 0) would otherwise land on the
    // pixel at (0, 1), which is inside the data but wrong.
    for (auto [x, y] : {std::pair{2, 0}, std::pair{0, 2}, std::pair{-1, 0}}) {
        EXPECT_THROW(texture->GetPixel(x, y), ArgumentOutOfRangeException) << x << ", " << y;
    }
    // Four pixels of 4 bytes need 16, so 15 is one byte short.
    EXPECT_THROW(Texture2D("Short", 2, 2, std::vector<std::uint8_t>(15)), ArgumentException);
    EXPECT_THROW(Texture2D("Empty", 0, 2, {}), ArgumentException);
    EXPECT_THROW(Sprite("None", nullptr, Rect(0, 0, 1, 1)), ArgumentException);
    // The rectangle starts inside the texture but reaches to 3 on both axes, past its size of 2.
    EXPECT_THROW(Sprite("Outside", texture, Rect(1, 1, 2, 2)), ArgumentException);
    // World size is pixels divided by pixels per unit, so 0 is refused.
    EXPECT_THROW(Sprite("Flat", texture, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 0.0f), ArgumentException);
}

}  // namespace
}  // namespace engine
