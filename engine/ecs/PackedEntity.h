#pragma once
// A handle to an entity that may be kept across frames and across scene loads. It unpacks
// (World::TryUnpackEntity) only while the same entity lives in the same live world; the default
// value never unpacks, since live generations are positive.

#include <cstdint>

namespace engine {

struct PackedEntity {
    std::int32_t Id = 0;
    std::int32_t Gen = 0;

    friend bool operator==(const PackedEntity&, const PackedEntity&) = default;
};

}  // namespace engine
