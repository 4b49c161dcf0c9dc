/*
 * Binds the "_cycles" array to the vector of cycle entries, without marking it required, and
 * registers the data asset.
 */
#include "CodeBase/Data/Static/Configs/Enemies/EnemyWaveCyclesSettings.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

void EnemyWaveCyclesSettings::Reflect(engine::TypeBuilder<EnemyWaveCyclesSettings>& type) {
    type.Field("_cycles", &EnemyWaveCyclesSettings::_cycles);
}

}  // namespace CodeBase

ENGINE_REGISTER_DATA_ASSET(CodeBase::EnemyWaveCyclesSettings)
