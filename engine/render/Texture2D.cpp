/*
 * Decodes image files with stb_image and holds the result as four bytes a pixel, bottom row first.
 * LoadFromFile and LoadFromMemory differ in where the bytes and the name come from; both hand the
 * decoded buffer to FromDecoded, which flips the rows, frees the buffer and calls the constructor.
 * The constructor checks the byte count against the size, and GetPixel relies on that when it
 * turns a column and row into an offset.
 */
#include "engine/render/Texture2D.h"

#include <cstring>
#include <limits>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/assets/AssetError.h"
#include "engine/core/Exceptions.h"

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : Object(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {
    if (width <= 0 || height <= 0) {
        throw ArgumentException("Texture2D '" + Name() + "': the size " + std::to_string(width) + " x " +
                                std::to_string(height) + " is not positive");
    }
    // Widened before multiplying, since the product can pass the range of int: 32768 x 32768 x 4
    // is 4294967296.
    if (pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw ArgumentException("Texture2D '" + Name() + "': " + std::to_string(pixels_.size()) +
                                " bytes of rgba, not width * height * 4");
    }
}

std::shared_ptr<Texture2D> Texture2D::FromDecoded(stbi_uc* data, int width, int height, std::string name) {
    // Files store the top row first; textures keep the bottom row first.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        // With a height of 3, file row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
        std::memcpy(pixels.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes,
                    data + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
    stbi_image_free(data);
    return std::make_shared<Texture2D>(std::move(name), width, height, std::move(pixels));
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds; channels receives
    // the file's own count and is not used.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        throw AssetError(path + ": cannot read the image (" + stbi_failure_reason() + ")");
    }
    std::string name = path;
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    // A dot in first place is kept, so "art/icon.big.png" becomes "icon.big" while ".png" stays
    // ".png".
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    auto texture = FromDecoded(data, width, height, std::move(name));
    texture->filePath_ = path;
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromMemory(std::span<const std::uint8_t> bytes, std::string name,
                                                     const std::string& source) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // stb_image takes the length as an int, so the size is checked before the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw AssetError(source + ": the image file is too large");
    }
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        throw AssetError(source + ": cannot read the image (" + stbi_failure_reason() + ")");
    }
    return FromDecoded(data, width, height, std::move(name));
}

engine::Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) {
        throw ArgumentOutOfRangeException("x, y", "Texture2D::GetPixel: (" + std::to_string(x) + ", " +
                                                      std::to_string(y) + ") is outside the " +
                                                      std::to_string(width_) + " x " + std::to_string(height_) +
                                                      " image");
    }
    // In an image 4 wide, column 2 of row 1 starts at byte (1 * 4 + 2) * 4 = 24.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x)) *
                           4;
    return engine::Color::FromRGBA32(pixels_[at], pixels_[at + 1], pixels_[at + 2],
                                     pixels_[at + 3]);
}

}  // namespace engine
