/*
 * Finds an audio entry by id in a settings asset that is loaded on demand. Each lookup awaits the
 * same lazy task, which fills the shared config, and then searches its three lists.
 */
#include "CodeBase/Logic/General/Providers/Configs/Audio/AudioSettingsProvider.h"

#include <vector>

#include "CodeBase/Data/Static/Configs/Audio/AudioSettings.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "engine/core/Exceptions.h"

namespace CodeBase {

namespace {
// The result points into the given vector, so it is good only while the settings are alive and
// unchanged; null means no match.
const AudioConfig* FindIn(const std::vector<AudioConfig>& clips, const std::string& id) {
    for (const AudioConfig& config : clips) {
        if (config.Id() == id) {
            return &config;
        }
    }
    return nullptr;
}
}  // namespace

AudioSettingsProvider::AudioSettingsProvider(
    std::shared_ptr<IAddressableService> addressableService)
    : _addressableService(std::move(addressableService)),
      _prepareResourcesTask([this] { return PrepareResourcesAsync(); }) {}

AudioSettingsProvider::~AudioSettingsProvider() = default;

// The id is taken by value because the coroutine still needs it after the load, when a caller's
// string could be gone.
engine::Task<AudioConfig> AudioSettingsProvider::GetAudioConfigAsync(std::string id) {
    const std::shared_ptr<AudioSettingsProvider> self = shared_from_this();
    co_await _prepareResourcesTask;

    // The list order settles duplicates: an id present in both sound and music yields the sound
    // entry.
    for (const std::vector<AudioConfig>* clips :
         {&_config->SoundConfigs().Clips(), &_config->MusicConfigs().Clips(),
          &_config->AmbientConfigs().Clips()}) {
        if (const AudioConfig* config = FindIn(*clips, id)) {
            co_return *config;
        }
    }
    throw engine::NotImplementedException("Not found audio " + id);
}

engine::Task<> AudioSettingsProvider::PrepareResourcesAsync() {
    const std::shared_ptr<AudioSettingsProvider> self = shared_from_this();
    std::shared_ptr<AudioSettings> config =
        co_await _addressableService->LoadAsync<AudioSettings>(AddressableConstants::AudioSettings);
    if (!config) {
        throw engine::InvalidOperationException(
            std::string("No AudioSettings asset under the key \"") +
            AddressableConstants::AudioSettings + "\"");
    }
    // Stored only after the null check, so a lookup that gets past its await can dereference the
    // config.
    _config = std::move(config);
}

}  // namespace CodeBase
