#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class Hash {
public:
    // A stable 32-bit hash of a name: the CRC-32 (IEEE, reflected) of its UTF-8 bytes, read as a
    // signed integer. Used for animator states and parameters.
    static std::int32_t StringToHash(std::string_view name) noexcept;
    static std::uint32_t Crc32(std::string_view bytes) noexcept;
};

}  // namespace engine
