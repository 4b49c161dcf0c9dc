/*
 * Lays out short strings with a real TrueType font and checks the resulting quads and the glyph
 * atlas behind them. The fixture loads the font for each test, and its Layout() helper returns the
 * quads of one call in text order, so an index picks out a letter. Characters that draw nothing
 * have no quad, which the counts rely on. Quad coordinates grow upward from the bottom-left of the
 * box, while atlas rows run from the top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

// The expectations are loose enough for rounding but still assume this font, which has to be
// installed at this path.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontTest : public ::testing::Test {
protected:
    void SetUp() override { font = Font::LoadFromFile(kFont); }

    std::vector<Font::GlyphQuad> Layout(const std::string& text, Font::LayoutOptions options) {
        std::vector<Font::GlyphQuad> quads;
        font->Layout(text, options, quads);
        return quads;
    }

    std::unique_ptr<Font> font;
};

TEST_F(FontTest, LinesStackByTheLineHeightAndWrapAtSpaces) {
    Font::LayoutOptions options;
    options.pixelSize = 20;
    options.width = 400.0f;
    options.height = 200.0f;
    const auto quads = Layout("H\nH", options);
    // The newline gives no quad, so three characters make two.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].y0 - quads[1].y0, font->LineHeight(20), 1.0f);
    EXPECT_EQ(quads[0].x0, quads[1].x0);
    EXPECT_LE(quads[0].y1, 200.0f) << "the first line hangs from the top";

    const float word = font->MeasureLine("HHH", 20);
    // One and a half words wide: the first word fits, but the second does not fit beside it.
    options.width = word * 1.5f;
    const auto wrapped = Layout("HHH HHH", options);
    // The space at the break has no quad, so index 3 is the first letter of the second word.
    ASSERT_EQ(wrapped.size(), 6u);
    EXPECT_EQ(wrapped[3].x0, wrapped[0].x0) << "the second word starts the second line";
    EXPECT_LT(wrapped[3].y0, wrapped[0].y0);

    options.wrap = false;
    const auto unwrapped = Layout("HHH HHH", options);
    EXPECT_EQ(unwrapped[3].y0, unwrapped[0].y0);
    EXPECT_GT(unwrapped[5].x1, options.width) << "without wrapping the line overflows";
}

TEST_F(FontTest, AlignmentPlacesTheBlockInTheBox) {
    Font::LayoutOptions options;
    options.pixelSize = 16;
    options.width = 300.0f;
    options.height = 100.0f;
    options.horizontal = Font::HorizontalAlign::Right;
    options.vertical = Font::VerticalAlign::Bottom;
    const auto quads = Layout("Hi", options);
    ASSERT_EQ(quads.size(), 2u);
    // The slack leaves room for the blank margin a glyph has beside its ink.
    EXPECT_NEAR(quads.back().x1, 300.0f, 3.0f);
    EXPECT_GT(quads.front().y0, 0.0f) << "the descent stays inside the box";
    // H stands on the baseline, so its lower edge is the height of the descent, expected to be
    // under half of the 16 pixel size.
    EXPECT_LT(quads.front().y0, 8.0f);

    options.horizontal = Font::HorizontalAlign::Center;
    options.vertical = Font::VerticalAlign::Middle;
    const auto centred = Layout("Hi", options);
    EXPECT_NEAR((centred.front().x0 + centred.back().x1) * 0.5f, 150.0f, 3.0f);
    EXPECT_NEAR((centred.front().y0 + centred.front().y1) * 0.5f, 50.0f, 4.0f);
}

TEST_F(FontTest, BadUtf8DrawsReplacementsAndControlsDrawNothing) {
    Font::LayoutOptions options;
    options.width = 500.0f;
    options.height = 50.0f;
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // escape. The stray byte becomes one replacement between A and B.
    EXPECT_EQ(Layout("A\xff"
                     "B",
                     options)
                  .size(),
              3u);
    EXPECT_EQ(Layout("A\xe2\x82", options).size(), 3u) << "a cut sequence: one per byte";
    EXPECT_EQ(Layout("\xc3\xa9t\xc3\xa9", options).size(), 3u) << "é t é";
    // Tab, space and the control character leave no quads, so A and B remain.
    EXPECT_EQ(Layout("A\tB \x01", options).size(), 2u);
    EXPECT_TRUE(Layout("", options).empty());
}

TEST_F(FontTest, GlyphsLandInTheAtlasOfTheirSize) {
    Font::LayoutOptions options;
    options.pixelSize = 24;
    options.width = 500.0f;
    options.height = 50.0f;
    // The version is copied as a number before the layout, since the atlas changes when a new
    // glyph is added.
    const int before = font->AtlasFor(24).version;
    const auto quads = Layout("W", options);
    const Font::Atlas& atlas = font->AtlasFor(24);
    EXPECT_GT(atlas.version, before);
    ASSERT_EQ(quads.size(), 1u);
    // The glyph's rectangle in the atlas (rows from the top: v1 is its top row) holds ink.
    const int x0 = static_cast<int>(quads[0].u0 * static_cast<float>(atlas.width));
    const int x1 = static_cast<int>(quads[0].u1 * static_cast<float>(atlas.width));
    const int y0 = static_cast<int>(quads[0].v1 * static_cast<float>(atlas.height));
    const int y1 = static_cast<int>(quads[0].v0 * static_cast<float>(atlas.height));
    // Equal sizes mean that one atlas texel covers one screen pixel, so glyphs are not scaled when
    // drawn.
    EXPECT_EQ(x1 - x0, static_cast<int>(quads[0].x1 - quads[0].x0));
    EXPECT_EQ(y1 - y0, static_cast<int>(quads[0].y1 - quads[0].y0));
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The atlas holds one coverage value per texel, row after row. Only texels more than
            // about half covered count as ink.
            ink += atlas.pixels[static_cast<std::size_t>(y * atlas.width + x)] > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 40) << "the W's strokes";
    const int after = atlas.version;
    Layout("W", options);
    EXPECT_EQ(font->AtlasFor(24).version, after) << "a glyph is rasterised once";
}

TEST(FontFileTest, AMissingOrBrokenFileNamesThePath) {
    // The message has to be inspected, which EXPECT_THROW cannot do.
    try {
        Font::LoadFromFile("/nonexistent/font.ttf");
        FAIL() << "no error";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/font.ttf"), std::string::npos);
    }
    // This file exists but is plain text, so the failure comes from reading it as a font and not
    // from opening it.
    const std::string notAFont = std::string(BONEFALL_SOURCE_DIR) + "/CMakeLists.txt";
    EXPECT_THROW(Font::LoadFromFile(notAFont), AssetError);
}

}  // namespace
}  // namespace engine
