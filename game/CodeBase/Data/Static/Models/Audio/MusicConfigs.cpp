/*
 * Binds the music clip list to its "_clips" key and registers the record type.
 */
#include "CodeBase/Data/Static/Models/Audio/MusicConfigs.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

void MusicConfigs::Reflect(engine::TypeBuilder<MusicConfigs>& type) {
    type.Field("_clips", &MusicConfigs::_clips);
}

ENGINE_REGISTER_RECORD(MusicConfigs)

}  // namespace CodeBase
