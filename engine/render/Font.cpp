/*
 * Loads a TrueType font, draws its glyphs on demand into one atlas per pixel size, and lays text
 * out as textured quads. Measuring and layout both decode the text to codepoints and fetch each
 * glyph through the size's cache, which rasterises it on first use, so even measuring can change
 * an atlas. Layout then splits the text into lines, wraps them and aligns the block with y
 * pointing up. Metrics are kept in font units and multiplied by the scale of the size in use.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/assets/AssetError.h"
#include "engine/core/Log.h"

namespace engine {

struct Font::Info {
    stbtt_fontinfo font;
};

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
// Empty pixels kept between neighbouring glyphs and along the atlas edges.
constexpr int kPadding = 1;

// Decodes UTF-8; malformed sequences, overlong forms and surrogates read as U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        std::uint32_t codepoint = 0;
        if (lead < 0x80) {
            length = 1;
            codepoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codepoint = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codepoint = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codepoint = lead & 0x07u;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text must not be read past it.
        if (i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            codepoint = (codepoint << 6) | (next & 0x3Fu);
        }
        // The smallest codepoint that needs each length, indexed by length; anything below it is
        // overlong. E2 82 AC gives 0x20AC, which is above 0x800 and passes, while C0 80 gives 0
        // and fails.
        static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || codepoint < kMinimum[length] || codepoint > 0x10FFFF ||
            (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Only the lead byte is skipped, so decoding picks up again at the next byte and one
            // bad sequence can give several replacements: the surrogate ED A0 80 gives three.
            ++i;
            continue;
        }
        out.push_back(codepoint);
        i += static_cast<std::size_t>(length);
    }
}

int AtlasSide(int pixelSize) {
    int side = 256;
    // Aims at a side of about 20 ems, in powers of two from 256 to 4096: size 12 needs 240 and
    // gets 256, size 32 needs 640 and gets 1024.
    while (side < pixelSize * 20 && side < 4096) {
        side *= 2;
    }
    return side;
}

bool IsControl(std::uint32_t codepoint) {
    // These codepoints, tab and newline among them, get no glyph and no width.
    return codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0);
}

}  // namespace

Font::Font(std::string path, std::vector<unsigned char> data)
    : path_(std::move(path)), data_(std::move(data)), info_(std::make_unique<Info>()) {}

// Defined here because destroying the unique_ptr needs the complete Info type.
Font::~Font() = default;

std::unique_ptr<Font> Font::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw AssetError(path + ": cannot open the font file");
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    std::unique_ptr<Font> font(new Font(path, std::move(data)));
    // stb_truetype keeps this pointer and does not copy the bytes, so it is taken after the data
    // has moved into the font, and data_ must stay unchanged for the font's lifetime.
    const unsigned char* bytes = font->data_.data();
    // Data too short for a font header is turned away before the library reads it. Index 0 picks
    // the first font of a collection.
    const int offset = font->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
    if (offset < 0 || stbtt_InitFont(&font->info_->font, bytes, offset) == 0) {
        throw AssetError(path + ": not a TrueType font");
    }
    stbtt_GetFontVMetrics(&font->info_->font, &font->ascent_, &font->descent_, &font->lineGap_);
    return font;
}

Font::SizeCache& Font::Cache(int pixelSize) {
    // Sizes outside the range share the cache of the nearest allowed size.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) {
        return it->second;
    }
    SizeCache& cache = sizes_[pixelSize];
    // Maps the em square to the pixel size: with 2048 units per em, size 32 gives 1/64, so an
    // advance of 1024 units is 16 pixels.
    cache.scale = stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixelSize));
    const int side = AtlasSide(pixelSize);
    cache.atlas.width = side;
    cache.atlas.height = side;
    cache.atlas.pixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    cache.atlas.version = 1;
    cache.shelfX = kPadding;
    cache.shelfY = kPadding;
    return cache;
}

const Font::Atlas& Font::AtlasFor(int pixelSize) {
    return Cache(pixelSize).atlas;
}

float Font::LineHeight(int pixelSize) const {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Computes the scale itself so that asking for a height creates no atlas. The descent is
    // normally negative, so subtracting it adds to the height.
    const float scale =
        stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixelSize));
    return static_cast<float>(ascent_ - descent_ + lineGap_) * scale;
}

bool Font::Place(SizeCache& cache, Glyph& glyph) {
    Atlas& atlas = cache.atlas;
    // Glyphs fill shelves from left to right, and a new shelf starts below the tallest glyph of
    // the last. In a 256 atlas at x 250, a glyph 10 wide would need 261, so it moves down; from y
    // 1 with height 12 the next shelf is at y 14.
    if (cache.shelfX + glyph.width + kPadding > atlas.width) {
        cache.shelfX = kPadding;
        cache.shelfY += cache.shelfHeight + kPadding;
        cache.shelfHeight = 0;
    }
    // Still no room on the fresh shelf, so the glyph cannot be placed. The warning is given once
    // per size.
    if (cache.shelfX + glyph.width + kPadding > atlas.width ||
        cache.shelfY + glyph.height + kPadding > atlas.height) {
        if (!cache.reportedFull) {
            cache.reportedFull = true;
            Log::Warning(path_ + ": the glyph atlas of size " + std::to_string(atlas.width) +
                         " is full; further glyphs are left out");
        }
        return false;
    }
    glyph.atlasX = cache.shelfX;
    glyph.atlasY = cache.shelfY;
    cache.shelfX += glyph.width + kPadding;
    cache.shelfHeight = std::max(cache.shelfHeight, glyph.height);
    unsigned char* target =
        atlas.pixels.data() +
        static_cast<std::size_t>(glyph.atlasY) * static_cast<std::size_t>(atlas.width) +
        static_cast<std::size_t>(glyph.atlasX);
    // Passing the atlas width as the stride draws the rows straight into place, top row first.
    stbtt_MakeGlyphBitmap(&info_->font, target, glyph.width, glyph.height, atlas.width, cache.scale,
                          cache.scale, glyph.glyphIndex);
    // Lets the holder of a copy of the pixels tell that they have changed.
    ++atlas.version;
    return true;
}

const Font::Glyph& Font::GlyphFor(SizeCache& cache, std::uint32_t codepoint) {
    auto it = cache.glyphs.find(codepoint);
    if (it != cache.glyphs.end()) {
        return it->second;
    }
    Glyph glyph;
    // A codepoint the font lacks gives index 0, the font's missing-glyph shape.
    glyph.glyphIndex = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph.glyphIndex, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * cache.scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_->font, glyph.glyphIndex, cache.scale, cache.scale, &x0, &y0, &x1,
                            &y1);
    glyph.left = x0;
    // The library's y points down from the baseline, so the lower edge changes sign: a tail
    // reaching 4 pixels below gives bottom -4.
    glyph.bottom = -y1;
    glyph.width = x1 - x0;
    glyph.height = y1 - y0;
    // A space has an empty box and takes no atlas room. A glyph that finds none is cached as
    // empty, so it still advances the text and is not tried again.
    if (glyph.width > 0 && glyph.height > 0 && !Place(cache, glyph)) {
        glyph.width = 0;
        glyph.height = 0;
    }
    return cache.glyphs.emplace(codepoint, glyph).first->second;
}

float Font::MeasureLine(std::string_view text, int pixelSize) {
    SizeCache& cache = Cache(pixelSize);
    std::vector<std::uint32_t> codepoints;
    DecodeUtf8(text, codepoints);
    float width = 0.0f;
    int previous = 0;
    for (const std::uint32_t codepoint : codepoints) {
        if (codepoint == '\n') {
            break;
        }
        if (IsControl(codepoint)) {
            continue;
        }
        const Glyph& glyph = GlyphFor(cache, codepoint);
        // Zero means no glyph came before, so a missing glyph is not kerned with the next one
        // either.
        if (previous != 0) {
            width += static_cast<float>(
                         stbtt_GetGlyphKernAdvance(&info_->font, previous, glyph.glyphIndex)) *
                     cache.scale;
        }
        width += glyph.advance;
        previous = glyph.glyphIndex;
    }
    return width;
}

void Font::Layout(std::string_view text, const LayoutOptions& options,
                  std::vector<GlyphQuad>& out) {
    SizeCache& cache = Cache(options.pixelSize);
    std::vector<std::uint32_t> codepoints;
    DecodeUtf8(text, codepoints);

    // Glyphs first, so that every advance below is known.
    std::vector<const Glyph*> glyphs(codepoints.size(), nullptr);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        if (!IsControl(codepoints[i])) {
            // These pointers are held while later glyphs are added, so the glyph map must not move
            // its elements as it grows.
            glyphs[i] = &GlyphFor(cache, codepoints[i]);
        }
    }
    const auto kern = [&](std::size_t a, std::size_t b) {
        return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, glyphs[a]->glyphIndex,
                                                            glyphs[b]->glyphIndex)) *
               cache.scale;
    };
    // Width of [begin, end) drawn as one line.
    const auto measure = [&](std::size_t begin, std::size_t end) {
        float width = 0.0f;
        // The end index, which no glyph in the range can have, stands for no previous glyph.
        std::size_t previous = end;
        for (std::size_t i = begin; i < end; ++i) {
            if (!glyphs[i]) {
                continue;
            }
            if (previous != end) {
                width += kern(previous, i);
            }
            width += glyphs[i]->advance;
            previous = i;
        }
        return width;
    };

    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    const bool wrap = options.wrap && options.width > 0.0f;
    std::size_t start = 0;
    // Including the end position gives empty text, or text after a final newline, a line of its
    // own. There is thus at least one line, and lines.size() - 1 below cannot wrap around.
    while (start <= codepoints.size()) {
        std::size_t end = start;
        while (end < codepoints.size() && codepoints[end] != '\n') {
            ++end;
        }
        std::size_t lineStart = start;
        while (true) {
            std::size_t lineEnd = end;
            if (wrap && measure(lineStart, end) > options.width) {
                // Break at the last space that keeps the line within the box; a first word that
                // alone is too wide breaks at the space after it.
                std::size_t fit = end;
                std::size_t firstSpace = end;
                // Starting one past the line's start makes each break move forward. With glyphs 10
                // wide and a box of 55, "aa bb cc" measures 20 at the first space and 50 at the
                // second, so it breaks at the second.
                for (std::size_t i = lineStart + 1; i < end; ++i) {
                    if (codepoints[i] != ' ') {
                        continue;
                    }
                    if (firstSpace == end) {
                        firstSpace = i;
                    }
                    if (measure(lineStart, i) > options.width) {
                        break;
                    }
                    fit = i;
                }
                // Without any space both values equal end, and the long word stays whole on one
                // line.
                lineEnd = fit != end ? fit : firstSpace;
            }
            std::size_t trimmed = lineEnd;
            // Spaces are trimmed only at a wrap; those before a newline or the end of the text
            // still count in the width used for alignment.
            while (trimmed > lineStart && codepoints[trimmed - 1] == ' ' && lineEnd != end) {
                --trimmed;
            }
            lines.push_back({lineStart, trimmed, measure(lineStart, trimmed)});
            if (lineEnd >= end) {
                break;
            }
            lineStart = lineEnd + 1;  // the space at the break is dropped
        }
        start = end + 1;
    }

    const float ascent = static_cast<float>(ascent_) * cache.scale;
    const float descent = static_cast<float>(descent_) * cache.scale;
    const float lineHeight = static_cast<float>(ascent_ - descent_ + lineGap_) * cache.scale;
    // The first line adds no line gap, so a single line is just ascent to descent high.
    const float blockHeight = ascent - descent + lineHeight * static_cast<float>(lines.size() - 1);
    float top = options.height;
    if (options.vertical == VerticalAlign::Middle) {
        // With a box of 100 and a block of 40 the top lies at 70, leaving 30 above and 30 below.
        top = (options.height + blockHeight) * 0.5f;
    } else if (options.vertical == VerticalAlign::Bottom) {
        top = blockHeight;
    }

    const float atlasWidth = static_cast<float>(cache.atlas.width);
    const float atlasHeight = static_cast<float>(cache.atlas.height);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // Whole-pixel baselines and pen positions keep the glyph bitmaps aligned with the pixel
        // grid.
        const float baseline = std::round(top - ascent - lineHeight * static_cast<float>(l));
        float pen = 0.0f;
        if (options.horizontal == HorizontalAlign::Center) {
            pen = (options.width - line.width) * 0.5f;
        } else if (options.horizontal == HorizontalAlign::Right) {
            pen = options.width - line.width;
        }
        pen = std::round(pen);
        std::size_t previous = line.end;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph* glyph = glyphs[i];
            if (!glyph) {
                continue;
            }
            if (previous != line.end) {
                pen += kern(previous, i);
            }
            previous = i;
            if (glyph->width > 0 && glyph->atlasX >= 0) {
                const float x0 = std::round(pen) + static_cast<float>(glyph->left);
                const float y0 = baseline + static_cast<float>(glyph->bottom);
                // Quads are added after whatever out already holds. The lower y takes the larger v
                // because atlas rows run down while layout y runs up.
                out.push_back({x0, y0, x0 + static_cast<float>(glyph->width),
                               y0 + static_cast<float>(glyph->height),
                               static_cast<float>(glyph->atlasX) / atlasWidth,
                               static_cast<float>(glyph->atlasY + glyph->height) / atlasHeight,
                               static_cast<float>(glyph->atlasX + glyph->width) / atlasWidth,
                               static_cast<float>(glyph->atlasY) / atlasHeight});
            }
            // The pen keeps its fractions and is rounded only for each quad, so rounding errors do
            // not build up along the line.
            pen += glyph->advance;
        }
    }
}

}  // namespace engine
