#pragma once
// One audio entry of the audio settings: the clip to play and the id that play requests name.
// Volume (0 to 1) is kept with the entry for content authors; playback does not apply it.

#include <string>

#include "engine/assets/AssetReference.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace CodeBase {

struct AudioConfig {
    static void Reflect(engine::TypeBuilder<AudioConfig>& type);

    // A reference to an engine::AudioClip of the catalogue (listed as an "AudioClip": a clip
    // reference to an asset of another type fails the load of the settings).
    const engine::AssetReference& ClipReference() const noexcept { return _clipReference; }
    const std::string& Id() const noexcept { return _id; }
    float Volume() const noexcept { return _volume; }

private:
    engine::AssetReference _clipReference;
    std::string _id;
    float _volume = 1.0f;
};

}  // namespace CodeBase
