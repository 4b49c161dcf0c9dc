#pragma once
// The entries of the audio settings asset by id.

#include <string>

#include "CodeBase/Data/Static/Models/Audio/AudioConfig.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IAudioSettingsProvider {
public:
    virtual ~IAudioSettingsProvider() = default;

    // A copy of the entry named `id`; fails with engine::NotImplementedException
    // "Not found audio " + id when no entry carries it.
    virtual engine::Task<AudioConfig> GetAudioConfigAsync(std::string id) = 0;
};

}  // namespace CodeBase
