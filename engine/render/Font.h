#pragma once
// Font: a TrueType font rasterised on demand into glyph atlases, one per pixel size, and a text
// layout that turns a UTF-8 string into textured quads inside a box. CPU-side only: the renderer
// uploads each atlas and re-uploads it when its version changes.
//
// Rules chosen here:
// - A pixel size is the em size in pixels (a 14-pixel font has 14-pixel-tall capitals plus
//   accents); it is clamped to 1..kMaxPixelSize.
// - Lines are broken at '\n'; with wrapping on, a line is also broken at the last space before it
//   would pass the box's width. A word wider than the box stays whole and overflows it, and so do
//   lines that do not fit the box's height.
// - Lines are (ascent - descent + line gap) apart. The block of lines is placed at the top, the
//   middle or the bottom of the box (the top line's ascent at the top edge, the bottom line's
//   descent at the bottom edge), and each line at the left, the centre or the right; line starts
//   and baselines fall on whole pixels.
// - Invalid UTF-8 reads as U+FFFD; a code point the font lacks draws the font's missing glyph.
//   Control characters other than '\n' draw nothing.
// - An atlas is square, its side the power of two at or above 20 x the pixel size, within
//   256..4096 (room for several hundred glyphs); glyphs that no longer fit are left out (once
//   reported in the log). Its size never changes, so texture coordinates stay valid.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Font {
public:
    static constexpr int kMaxPixelSize = 512;

    enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
    enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };

    struct LayoutOptions {
        int pixelSize = 14;
        // The box in pixels; glyph positions are relative to its bottom-left corner, y up.
        float width = 0.0f;
        float height = 0.0f;
        HorizontalAlign horizontal = HorizontalAlign::Left;
        VerticalAlign vertical = VerticalAlign::Top;
        bool wrap = true;
    };

    // A glyph's rectangle in box pixels (x0 < x1, y0 < y1, y up) and its texture coordinates in
    // the atlas of the layout's pixel size (v0 at y0).
    struct GlyphQuad {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };

    // One channel of coverage, top row first (texture coordinate v = row / height).
    struct Atlas {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;
        // Grows whenever pixels change.
        int version = 0;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a TrueType file. Throws AssetError naming the path when it is missing or not a font.
    static std::unique_ptr<Font> LoadFromFile(const std::string& path);

    // Appends the quads of `text` to `out`, rasterising glyphs it meets for the first time.
    void Layout(std::string_view text, const LayoutOptions& options, std::vector<GlyphQuad>& out);
    // The atlas of a pixel size (clamped as Layout clamps it), made empty on first request.
    const Atlas& AtlasFor(int pixelSize);
    // Line advance of the pixel size, in pixels.
    float LineHeight(int pixelSize) const;
    // Width in pixels of one line of text (no wrapping; '\n' ends the measure).
    float MeasureLine(std::string_view text, int pixelSize);

private:
    struct Glyph {
        int glyphIndex = 0;
        float advance = 0.0f;
        // Bitmap box relative to the pen on the baseline, y up.
        int left = 0, bottom = 0, width = 0, height = 0;
        // Top-left corner in the atlas (top row first); -1 when the glyph has no bitmap.
        int atlasX = -1, atlasY = -1;
    };
    struct SizeCache {
        float scale = 0.0f;
        Atlas atlas;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        bool reportedFull = false;
        std::unordered_map<std::uint32_t, Glyph> glyphs;
    };
    struct Info;

    Font(std::string path, std::vector<unsigned char> data);
    SizeCache& Cache(int pixelSize);
    const Glyph& GlyphFor(SizeCache& cache, std::uint32_t codepoint);
    bool Place(SizeCache& cache, Glyph& glyph);

    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units
    std::map<int, SizeCache> sizes_;
};

}  // namespace engine
