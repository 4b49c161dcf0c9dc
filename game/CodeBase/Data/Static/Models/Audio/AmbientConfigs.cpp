/*
 * Binds the ambient clip list to its "_clips" key and registers the record type.
 */
#include "CodeBase/Data/Static/Models/Audio/AmbientConfigs.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

void AmbientConfigs::Reflect(engine::TypeBuilder<AmbientConfigs>& type) {
    type.Field("_clips", &AmbientConfigs::_clips);
}

ENGINE_REGISTER_RECORD(AmbientConfigs)

}  // namespace CodeBase
