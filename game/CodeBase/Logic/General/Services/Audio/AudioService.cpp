/*
 * Forwards each play request to the one SingleAudioPlayer built from the injected services and
 * hands back the player's own task unchanged, so whoever awaits it sees the errors of that play.
 */
#include "CodeBase/Logic/General/Services/Audio/AudioService.h"

namespace CodeBase {

AudioService::AudioService(std::shared_ptr<IAudioSettingsProvider> audioSettingsProvider,
                           std::shared_ptr<IAudioFactory> audioFactory,
                           std::shared_ptr<IAddressableService> addressableService)
    : _singleAudioPlayer(std::move(audioSettingsProvider), std::move(audioFactory),
                         std::move(addressableService)) {}

engine::Task<> AudioService::PlayAsync(std::string id) {
    return _singleAudioPlayer.PlayAsync(std::move(id));
}

void AudioService::Stop(const std::string&) {}

}  // namespace CodeBase
