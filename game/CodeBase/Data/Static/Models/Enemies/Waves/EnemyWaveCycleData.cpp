/*
 * Exposes Id alone to reflection; the registration stands outside the namespace, hence the
 * qualified type name.
 */
#include "CodeBase/Data/Static/Models/Enemies/Waves/EnemyWaveCycleData.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

void EnemyWaveCycleData::Reflect(engine::TypeBuilder<EnemyWaveCycleData>& type) {
    type.Field("Id", &EnemyWaveCycleData::Id);
}

}  // namespace CodeBase

ENGINE_REGISTER_RECORD(CodeBase::EnemyWaveCycleData)
