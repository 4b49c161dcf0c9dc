/*
 * Reads and prints colours: ParseHex shifts the digits into one 0xRRGGBBAA number for FromHex,
 * giving up at the first character for which HexDigit returns -1.
 */
#include "engine/math/Color.h"

#include <ostream>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color> Color::ParseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    if (text.size() == 6) {
        // Six digits carry no alpha, so an opaque one is appended: "FF8000" becomes 0xFF8000FF.
        // Eight digits already fill the 32 bits.
        value = (value << 8) | 0xFFu;
    }
    return FromHex(value);
}

std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
