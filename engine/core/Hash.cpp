/*
 * Computes CRC-32 byte by byte through a 256-entry table built at compile time, and reads the same
 * bits as signed for name hashes.
 */
#include "engine/core/Hash.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            // The low bit leaves on the right; when it was set, the polynomial is folded in.
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

constexpr auto kCrcTable = MakeCrcTable();

}  // namespace

// Empty input gives 0, because the first and last inversions cancel.
std::uint32_t Hash::Crc32(std::string_view bytes) noexcept {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::int32_t Hash::StringToHash(std::string_view name) noexcept {
    return static_cast<std::int32_t>(Crc32(name));
}

}  // namespace engine
