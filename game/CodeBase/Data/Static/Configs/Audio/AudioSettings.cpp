/*
 * Binds the three clip groups of the audio settings to their file keys and registers the type as a
 * loadable data asset.
 */
#include "CodeBase/Data/Static/Configs/Audio/AudioSettings.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

void AudioSettings::Reflect(engine::TypeBuilder<AudioSettings>& type) {
    type.Field("_soundConfigs", &AudioSettings::_soundConfigs)
        .Field("_musicConfigs", &AudioSettings::_musicConfigs)
        .Field("_ambientConfigs", &AudioSettings::_ambientConfigs);
}

ENGINE_REGISTER_DATA_ASSET(AudioSettings)

}  // namespace CodeBase
