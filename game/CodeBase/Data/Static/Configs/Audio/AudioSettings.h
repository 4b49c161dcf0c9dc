#pragma once
// The audio settings data asset: sound, music and ambient entries by id. A file reads
//   {"type": "AudioSettings",
//    "_soundConfigs": {"_clips": [{"_clipReference": {"key": "Hit"}, "_id": "hit", "_volume": 1}]},
//    "_musicConfigs": {"_clips": []}, "_ambientConfigs": {"_clips": []}}

#include "CodeBase/Data/Static/Models/Audio/AmbientConfigs.h"
#include "CodeBase/Data/Static/Models/Audio/MusicConfigs.h"
#include "CodeBase/Data/Static/Models/Audio/SoundConfigs.h"
#include "engine/assets/DataAsset.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace CodeBase {

class AudioSettings final : public engine::DataAsset {
public:
    AudioSettings() = default;
    static void Reflect(engine::TypeBuilder<AudioSettings>& type);

    const CodeBase::SoundConfigs& SoundConfigs() const noexcept { return _soundConfigs; }
    const CodeBase::MusicConfigs& MusicConfigs() const noexcept { return _musicConfigs; }
    const CodeBase::AmbientConfigs& AmbientConfigs() const noexcept { return _ambientConfigs; }

private:
    CodeBase::SoundConfigs _soundConfigs;
    CodeBase::MusicConfigs _musicConfigs;
    CodeBase::AmbientConfigs _ambientConfigs;
};

}  // namespace CodeBase
