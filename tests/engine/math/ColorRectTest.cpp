/*
 * Checks the arithmetic, tolerant equality and hex parsing of Color, and the edge rules of Rect.
 * The tables put accepted inputs next to near misses, so they mark where each rule ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
namespace {

TEST(Color, ArithmeticLerpAndApproximateEquality) {
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f));
    // Lerp clamps t to 0..1, so 2 gives the end colour and -1 the start.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::Red(), -1.0f), Color::Clear());
    // Scaling by a number affects alpha too.
    EXPECT_EQ(Color::Red() * 0.5f, Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(Color(0.5f, 1, 1, 1) * Color(1, 0.5f, 1, 0.5f), Color(0.5f, 0.5f, 1, 0.5f));
    // Alpha passes through 1 + 1 = 2 before the subtraction brings it back to 1. Clamping the sum
    // first would leave 0.
    EXPECT_EQ(Color::Red() + Color::Green() - Color::Black(), Color(1, 1, 0, 1));
    EXPECT_EQ(Color::Grey(), Color::Gray());
    // Equality allows a small error per channel: 5e-6 still counts as equal and 2e-5 does not.
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1 + 5e-6f), Color::Gray());
    EXPECT_NE(Color(0.5f, 0.5f, 0.5f, 1 + 2e-5f), Color::Gray());
}

TEST(Color, BytesAndHex) {
    EXPECT_EQ(Color::FromRGBA32(255, 0, 51), Color(1, 0, 0.2f, 1));
    // The bytes run red, green, blue, alpha from the highest down, so 0x80 in the third place from
    // the right... gives green 128 / 255.
    EXPECT_EQ(Color::FromHex(0xFF8000FFu), Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(Color::FromHex(0x00000080u), Color(0, 0, 0, 128 / 255.0f));

    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // The leading # is optional and either letter case works, but there must be exactly six or
    // eight digits. Six digits leave alpha at 1.
    const Case cases[] = {
        {"#FF0000", Color::Red()},
        {"00ff00", Color::Green()},
        {"#0000FF80", Color(0, 0, 1, 128 / 255.0f)},
        {"#ffffff00", Color(1, 1, 1, 0)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#FFF", std::nullopt},
        {"#FF00000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"##FF0000", std::nullopt},
        {"#FF 000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Color::ParseHex(c.text), c.expected);
    }
    std::ostringstream out;
    out << Color::Red();
    EXPECT_EQ(out.str(), "RGBA(1, 0, 0, 1)");
}

TEST(Rect, EdgesContainmentAndOverlap) {
    // The fields are x, y, width and height, so xMax is 10 + 30 = 40 and the centre is (10 + 15,
    // 20 + 20).
    const Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(r.size(), Vector2(30, 40));
    EXPECT_EQ(r.position(), Vector2(10, 20));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);

    struct Case {
        Vector2 point;
        bool inside;
    };
    // The minimum edges belong to the rectangle and the maximum edges do not, so rectangles placed
    // side by side never both contain a point on their shared edge.
    const Case cases[] = {
        {{25, 40}, true},  {{10, 20}, true},     {{39.99f, 59.99f}, true}, {{40, 40}, false},
        {{25, 60}, false}, {{9.99f, 40}, false}, {{25, 19.99f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point);
        EXPECT_EQ(r.Contains(c.point), c.inside);
    }

    EXPECT_TRUE(r.Overlaps({35, 55, 10, 10}));
    EXPECT_TRUE(r.Overlaps({0, 0, 100, 100}));
    // This one starts exactly at xMax; sharing an edge is not an overlap.
    EXPECT_FALSE(r.Overlaps({40, 20, 10, 10}));
    EXPECT_FALSE(r.Overlaps({0, 0, 5, 5}));
}

}  // namespace
}  // namespace engine
