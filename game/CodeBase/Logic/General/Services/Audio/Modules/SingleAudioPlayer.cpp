/*
 * Plays one audio entry as a coroutine: the settings lookup, then the clip load, then the spawn of
 * a source, each awaited before the next begins. The public overload only passes the player's
 * three shared services on to the static one, which does the work without touching the player.
 */
#include "CodeBase/Logic/General/Services/Audio/Modules/SingleAudioPlayer.h"

#include "CodeBase/Data/Static/Models/Audio/AudioConfig.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Audio/IAudioFactory.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Configs/Audio/IAudioSettingsProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "engine/audio/AudioClip.h"

namespace CodeBase {

SingleAudioPlayer::SingleAudioPlayer(std::shared_ptr<IAudioSettingsProvider> audioSettingsProvider,
                                     std::shared_ptr<IAudioFactory> audioFactory,
                                     std::shared_ptr<IAddressableService> addressableService)
    : _audioSettingsProvider(std::move(audioSettingsProvider)),
      _audioFactory(std::move(audioFactory)),
      _addressableService(std::move(addressableService)) {}

engine::Task<> SingleAudioPlayer::PlayAsync(std::string id) {
    // The services are passed by value, so the coroutine owns a share of each and they stay alive
    // across its awaits even if the player is destroyed meanwhile.
    return PlayAsync(std::move(id), _audioSettingsProvider, _audioFactory, _addressableService);
}

engine::Task<> SingleAudioPlayer::PlayAsync(
    std::string id, std::shared_ptr<IAudioSettingsProvider> audioSettingsProvider,
    std::shared_ptr<IAudioFactory> audioFactory,
    std::shared_ptr<IAddressableService> addressableService) {
    const AudioConfig config = co_await audioSettingsProvider->GetAudioConfigAsync(id);
    const std::shared_ptr<engine::AudioClip> clip =
        co_await addressableService->LoadAsync<engine::AudioClip>(config.ClipReference());
    const engine::Ref<engine::AudioSource> source = co_await audioFactory->SpawnAudioSourceAsync();
    source->SetClip(clip.get());
    source->Play();
}

}  // namespace CodeBase
