#pragma once
// Plays audio entries by id through one SingleAudioPlayer. Nothing loads until the first play.
// Stop does nothing: plays are fire-and-forget, each on a source object of its own.

#include <memory>
#include <string>

#include "CodeBase/Logic.Interfaces/General/Services/Audio/IAudioService.h"
#include "CodeBase/Logic/General/Services/Audio/Modules/SingleAudioPlayer.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IAddressableService;
class IAudioFactory;
class IAudioSettingsProvider;

class AudioService final : public IAudioService {
public:
    ENGINE_INJECT(AudioService(std::shared_ptr<IAudioSettingsProvider> audioSettingsProvider,
                               std::shared_ptr<IAudioFactory> audioFactory,
                               std::shared_ptr<IAddressableService> addressableService));

    engine::Task<> PlayAsync(std::string id) override;
    void Stop(const std::string& id) override;

private:
    SingleAudioPlayer _singleAudioPlayer;
};

}  // namespace CodeBase
