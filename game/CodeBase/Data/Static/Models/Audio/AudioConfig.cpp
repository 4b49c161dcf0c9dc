/*
 * Binds the file keys of one audio entry to its private members.
 */
#include "CodeBase/Data/Static/Models/Audio/AudioConfig.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

void AudioConfig::Reflect(engine::TypeBuilder<AudioConfig>& type) {
    // None of the three is marked required, unlike the fields of EnemyConfig.
    type.Field("_clipReference", &AudioConfig::_clipReference, {.assetType = "AudioClip"})
        .Field("_id", &AudioConfig::_id)
        .Field("_volume", &AudioConfig::_volume);
}

ENGINE_REGISTER_RECORD(AudioConfig)

}  // namespace CodeBase
