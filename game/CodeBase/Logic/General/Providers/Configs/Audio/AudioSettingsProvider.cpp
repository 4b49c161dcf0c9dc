#include "CodeBase/Logic/General/Providers/Configs/Audio/AudioSettingsProvider.h"

#include <vector>

#include "CodeBase/Data/Static/Configs/Audio/AudioSettings.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "engine/core/Exceptions.h"

namespace CodeBase {

namespace {
// The catalogue key of the audio settings asset (AddressableConstants::AudioSettings).
constexpr const char* kAudioSettingsKey = "AudioSettings";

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
      _prepareResourcesTask(MakePrepareResourcesTask(*this)) {}

AudioSettingsProvider::~AudioSettingsProvider() = default;

std::unique_ptr<engine::Lazy<>> AudioSettingsProvider::MakePrepareResourcesTask(
    AudioSettingsProvider& self) {
    return std::make_unique<engine::Lazy<>>([&self] { return self.PrepareResourcesAsync(); });
}

engine::Task<AudioConfig> AudioSettingsProvider::GetAudioConfigAsync(std::string id) {
    const std::shared_ptr<AudioSettingsProvider> self = shared_from_this();
    engine::Lazy<>* const load = _prepareResourcesTask.get();
    try {
        co_await *load;
    } catch (...) {
        if (_prepareResourcesTask.get() == load) {
            _prepareResourcesTask = MakePrepareResourcesTask(*this);
        }
        throw;
    }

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
        co_await _addressableService->LoadAsync<AudioSettings>(kAudioSettingsKey);
    if (!config) {
        throw engine::InvalidOperationException(
            std::string("No AudioSettings asset under the key \"") + kAudioSettingsKey + "\"");
    }
    _config = std::move(config);
}

}  // namespace CodeBase
