#pragma once
// Spawns audio-source objects from the catalogue's audio-source template.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IAudioFactory {
public:
    virtual ~IAudioFactory() = default;

    // A new object at the top of the active scene; its audio source.
    virtual engine::Task<engine::Ref<engine::AudioSource>> SpawnAudioSourceAsync() = 0;
};

}  // namespace CodeBase
