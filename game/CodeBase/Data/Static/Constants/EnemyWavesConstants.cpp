/*
 * Turns compact step lists into enemy wave scripts. Each Wave_N passes a braced list of pauses in
 * seconds, enemy kinds and the clear marker to Wave, which makes one command per entry in the same
 * order. MainEnemyWaves then gathers the composites into the array that the run uses.
 */
#include "CodeBase/Data/Static/Constants/EnemyWavesConstants.h"

#include <memory>
#include <variant>

#include "CodeBase/Data/Static/Enums/EnemyType.h"
#include "CodeBase/Logic/General/Commands/SpawnEnemyCommand.h"
#include "CodeBase/Logic/General/Commands/WaitDestroyAllEnemiesCommand.h"
#include "CodeBase/Logic/General/Commands/WaitSecondsCommand.h"

namespace CodeBase {

namespace {

// An empty marker that gives the variant a third alternative, distinct from a pause and an enemy
// kind.
struct Clear {};
using Step = std::variant<float, EnemyType, Clear>;

// Keeps the order of the list: {4.0f, V1, 2.0f, V1, clear} becomes five commands, namely wait 4 s,
// spawn, wait 2 s, spawn, wait until the enemies are destroyed.
CompositeCommand Wave(std::initializer_list<Step> steps) {
    CompositeCommand::CommandArray commands;
    commands.reserve(steps.size());
    for (const Step& step : steps) {
        // get_if returns null unless the step holds that type, so exactly one branch runs. The
        // last branch takes whatever is left: a new alternative added to Step would become a wait
        // for destroyed enemies unless it gets its own test.
        if (const float* seconds = std::get_if<float>(&step)) {
            commands.push_back(std::make_shared<WaitSecondsCommand>(*seconds));
        } else if (const EnemyType* type = std::get_if<EnemyType>(&step)) {
            commands.push_back(std::make_shared<SpawnEnemyCommand>(*type));
        } else {
            commands.push_back(std::make_shared<WaitDestroyAllEnemiesCommand>());
        }
    }
    return CompositeCommand(std::move(commands));
}

constexpr EnemyType V1 = EnemyType::Skeleton_v1;
constexpr EnemyType V2 = EnemyType::Skeleton_v2;
constexpr EnemyType V3 = EnemyType::Skeleton_v3;
constexpr EnemyType V4 = EnemyType::Skeleton_v4;
constexpr EnemyType V5 = EnemyType::Skeleton_v5;
constexpr EnemyType V6 = EnemyType::Skeleton_v6;
constexpr Clear clear;

}  // namespace

CompositeCommand EnemyWavesConstants::Wave_1() {
    return Wave({8.0f, V1, clear});
}
CompositeCommand EnemyWavesConstants::Wave_2() {
    return Wave({4.0f, V1, 2.0f, V1, clear});
}
CompositeCommand EnemyWavesConstants::Wave_3() {
    return Wave({4.0f, V1, V1, V1, clear});
}
CompositeCommand EnemyWavesConstants::Wave_4() {
    return Wave({4.0f, V2, V1, V1, clear});
}
CompositeCommand EnemyWavesConstants::Wave_5() {
    return Wave({4.0f, V2, V1, 3.0f, V2, V1, clear});
}
CompositeCommand EnemyWavesConstants::Wave_6() {
    return Wave({4.0f, V2, V2, 3.0f, V1, V1, V1, V1, clear});
}
CompositeCommand EnemyWavesConstants::Wave_7() {
    return Wave({4.0f, V3, clear});
}
CompositeCommand EnemyWavesConstants::Wave_8() {
    // Nine commands in two groups of three spawns. There is no clear step between the groups, so
    // the second is set off by the 4 s pause and not by the defeat of the first.
    return Wave({4.0f, V1, V3, V1, 4.0f, V3, V2, V1, clear});
}
CompositeCommand EnemyWavesConstants::Wave_9() {
    return Wave({4.0f, V3, V3, 4.0f, V2, V2, clear});
}
CompositeCommand EnemyWavesConstants::Wave_10() {
    return Wave({4.0f, V3, V3, 1.0f, V1, V1, V1, V1, clear});
}
CompositeCommand EnemyWavesConstants::Wave_11() {
    return Wave({4.0f, V4, V1, V1, clear});
}
CompositeCommand EnemyWavesConstants::Wave_12() {
    return Wave({4.0f, V4, V4, 2.0f, V3, V3, clear});
}
CompositeCommand EnemyWavesConstants::Wave_13() {
    return Wave({4.0f, V3, V3, 6.0f, V1, V1, V1, V1, 6.0f, V4, V4, clear});
}
CompositeCommand EnemyWavesConstants::Wave_14() {
    return Wave({4.0f, V5, V2, V2, clear});
}
CompositeCommand EnemyWavesConstants::Wave_15() {
    return Wave({4.0f, V3, V5, V3, 18.0f, V4, V4, clear});
}
CompositeCommand EnemyWavesConstants::Wave_17() {
    return Wave({4.0f, V6, clear});
}

// Returns a mutable reference, so a change made through it is seen by later callers.
std::vector<CompositeCommand>& EnemyWavesConstants::MainEnemyWaves() {
    // Position is the wave number minus one up to Wave_15 at index 14; Wave_17 sits at index 15.
    static std::vector<CompositeCommand> waves{
        Wave_1(), Wave_2(),  Wave_3(),  Wave_4(),  Wave_5(),  Wave_6(),  Wave_7(),  Wave_8(),
        Wave_9(), Wave_10(), Wave_11(), Wave_12(), Wave_13(), Wave_14(), Wave_15(), Wave_17()};
    return waves;
}

}  // namespace CodeBase
