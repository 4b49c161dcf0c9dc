#pragma once
// The enemy kinds; Skeleton_v6 is the boss (the skeleton king). Files name a kind by its name or
// by its number.

#include <cstdint>

#include "engine/assets/Reflection.h"

namespace CodeBase {

enum class EnemyType : std::int32_t {
    Skeleton_v1 = 0,
    Skeleton_v2 = 1,
    Skeleton_v3 = 2,
    Skeleton_v4 = 3,
    Skeleton_v5 = 4,
    Skeleton_v6 = 5,
};

}  // namespace CodeBase

ENGINE_ENUM_NAMES(CodeBase::EnemyType, {{"Skeleton_v1", CodeBase::EnemyType::Skeleton_v1},
                                        {"Skeleton_v2", CodeBase::EnemyType::Skeleton_v2},
                                        {"Skeleton_v3", CodeBase::EnemyType::Skeleton_v3},
                                        {"Skeleton_v4", CodeBase::EnemyType::Skeleton_v4},
                                        {"Skeleton_v5", CodeBase::EnemyType::Skeleton_v5},
                                        {"Skeleton_v6", CodeBase::EnemyType::Skeleton_v6}});
