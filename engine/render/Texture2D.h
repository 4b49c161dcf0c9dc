#pragma once
// Texture2D: a CPU-side RGBA8 image that the renderer uploads. Rows run from the bottom up (row 0
// is the bottom of the image, where texture coordinate v = 0 is), so a pixel rectangle within a
// texture is measured from its bottom-left corner as screen rectangles are. The pixels do not
// change after construction, so a renderer may upload a texture once.
//
// Colour values are straight (not premultiplied) alpha.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"

namespace engine {

class Texture2D final : public Object {
public:
    // rgba holds width * height * 4 bytes, bottom row first; a size that is not positive or does
    // not match is an ArgumentException.
    Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    // Reads a PNG (or any image stb_image reads) as RGBA8. Throws AssetError naming the path and
    // the reason when the file is missing or not an image.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    // The same from a file's bytes; errors name `source`.
    static std::shared_ptr<Texture2D> LoadFromMemory(std::span<const std::uint8_t> bytes, std::string name,
                                                     const std::string& source);

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    const std::vector<std::uint8_t>& Pixels() const noexcept { return pixels_; }
    // The pixel at column x, row y (from the bottom); ArgumentOutOfRangeException outside the image.
    engine::Color GetPixel(int x, int y) const;
    // The file the pixels came from; empty for generated textures.
    const std::string& FilePath() const noexcept { return filePath_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    // Takes stb_image's pixels (top row first) and frees them.
    static std::shared_ptr<Texture2D> FromDecoded(unsigned char* data, int width, int height, std::string name);

    std::string filePath_;
};

}  // namespace engine
