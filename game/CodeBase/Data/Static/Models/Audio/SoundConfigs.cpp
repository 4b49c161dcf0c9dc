/*
 * Binds the serialized "_clips" field to the private vector and registers the record with the
 * engine's reflection.
 */
#include "CodeBase/Data/Static/Models/Audio/SoundConfigs.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

void SoundConfigs::Reflect(engine::TypeBuilder<SoundConfigs>& type) {
    type.Field("_clips", &SoundConfigs::_clips);
}

ENGINE_REGISTER_RECORD(SoundConfigs)

}  // namespace CodeBase
