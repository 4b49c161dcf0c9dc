#pragma once
// One cycle of enemy waves, as the wave-cycles settings list them. Commands are plain data built
// in code (they have no file form), so a settings file gives each cycle's Id only and its Waves
// start empty; a "Waves" key in a file is an unknown field.

#include <string>
#include <vector>

#include "CodeBase/Data/Static/Models/Enemies/Waves/CompositeCommand.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace CodeBase {

struct EnemyWaveCycleData {
    static void Reflect(engine::TypeBuilder<EnemyWaveCycleData>& type);

    std::string Id;
    std::vector<CompositeCommand> Waves;
};

}  // namespace CodeBase
