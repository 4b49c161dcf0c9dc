#pragma once
// The sound entries of the audio settings, in the order the asset lists them.

#include <vector>

#include "CodeBase/Data/Static/Models/Audio/AudioConfig.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace CodeBase {

struct SoundConfigs {
    static void Reflect(engine::TypeBuilder<SoundConfigs>& type);

    const std::vector<AudioConfig>& Clips() const noexcept { return _clips; }

private:
    std::vector<AudioConfig> _clips;
};

}  // namespace CodeBase
