#pragma once
// The sixteen enemy waves of a run, as plain commands: "wait" steps (WaitSecondsCommand), one
// SpawnEnemyCommand per enemy and one closing WaitDestroyAllEnemiesCommand per wave.
//
// Each Wave_N() builds a new composite with new command objects. MainEnemyWaves() is the script:
// filled on first use by calling Wave_1() to Wave_15() and then Wave_17() once each (the sixteenth
// wave is Wave_17; no wave carries the number 16), and the same array and command objects for the
// rest of the process. Each main-scene load injects that scene's services into them again.

#include <vector>

#include "CodeBase/Data/Static/Models/Enemies/Waves/CompositeCommand.h"

namespace CodeBase {

class EnemyWavesConstants {
public:
    static CompositeCommand Wave_1();
    static CompositeCommand Wave_2();
    static CompositeCommand Wave_3();
    static CompositeCommand Wave_4();
    static CompositeCommand Wave_5();
    static CompositeCommand Wave_6();
    static CompositeCommand Wave_7();
    static CompositeCommand Wave_8();
    static CompositeCommand Wave_9();
    static CompositeCommand Wave_10();
    static CompositeCommand Wave_11();
    static CompositeCommand Wave_12();
    static CompositeCommand Wave_13();
    static CompositeCommand Wave_14();
    static CompositeCommand Wave_15();
    static CompositeCommand Wave_17();

    static std::vector<CompositeCommand>& MainEnemyWaves();
};

}  // namespace CodeBase
