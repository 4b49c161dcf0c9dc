#pragma once
// The audio settings asset ("AudioSettings" of the catalogue), loaded once on the first lookup and
// kept for the whole run; lookups made while it loads share that one load.
//
// A lookup searches the sound, then the music, then the ambient entries, each in asset order, for
// the first entry whose id equals the requested one exactly (case-sensitive).
//
// The load runs once. A failed load (an error, or no AudioSettings asset under the key) fails
// every lookup with that error, later ones too, and is not tried again: the asset service keeps
// the failed load's handle, so a new request for the key could only answer with nothing.
//
// The provider must be owned by a std::shared_ptr (the container makes it so): a lookup in
// progress keeps it alive.

#include <memory>
#include <string>

#include "CodeBase/Logic.Interfaces/General/Providers/Configs/Audio/IAudioSettingsProvider.h"
#include "engine/di/Inject.h"
#include "engine/tasks/Lazy.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class AudioSettings;
class IAddressableService;

class AudioSettingsProvider final : public IAudioSettingsProvider,
                                    public std::enable_shared_from_this<AudioSettingsProvider> {
public:
    ENGINE_INJECT(AudioSettingsProvider(std::shared_ptr<IAddressableService> addressableService));
    ~AudioSettingsProvider() override;

    engine::Task<AudioConfig> GetAudioConfigAsync(std::string id) override;

private:
    engine::Task<> PrepareResourcesAsync();

    std::shared_ptr<IAddressableService> _addressableService;
    engine::Lazy<> _prepareResourcesTask;
    std::shared_ptr<AudioSettings> _config;
};

}  // namespace CodeBase
