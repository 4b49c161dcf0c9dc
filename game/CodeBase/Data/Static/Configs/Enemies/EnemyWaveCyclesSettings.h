#pragma once
// EnemyWaveCyclesSettings: the enemy wave cycles, a data asset of the catalogue:
//   {"type": "EnemyWaveCyclesSettings", "_cycles": [{"Id": "First"}, {"Id": "Second"}]}
// Nothing reads it in a running game: the waves come from the wave script.

#include <vector>

#include "CodeBase/Data/Static/Models/Enemies/Waves/EnemyWaveCycleData.h"
#include "engine/assets/DataAsset.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace CodeBase {

class EnemyWaveCyclesSettings final : public engine::DataAsset {
public:
    EnemyWaveCyclesSettings() = default;
    static void Reflect(engine::TypeBuilder<EnemyWaveCyclesSettings>& type);

    const std::vector<EnemyWaveCycleData>& Cycles() const noexcept { return _cycles; }

private:
    std::vector<EnemyWaveCycleData> _cycles;
};

}  // namespace CodeBase
