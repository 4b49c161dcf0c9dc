#pragma once
// Spawns a fresh audio-source object from the catalogue's "AudioSource" template at the top of the
// active scene, for each call; the object belongs to that scene. Fails with the template load's
// error, and with an engine::InvalidOperationException when no template loads under the key or
// the template's root has no engine::AudioSource (the copy is then destroyed).

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Factories/Audio/IAudioFactory.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IAddressableService;

class AudioFactory final : public IAudioFactory {
public:
    ENGINE_INJECT(AudioFactory(std::shared_ptr<IAddressableService> addressableService));

    engine::Task<engine::Ref<engine::AudioSource>> SpawnAudioSourceAsync() override;

private:
    static engine::Task<engine::Ref<engine::AudioSource>> SpawnAsync(
        std::shared_ptr<IAddressableService> addressableService);

    std::shared_ptr<IAddressableService> _addressableService;
};

}  // namespace CodeBase
