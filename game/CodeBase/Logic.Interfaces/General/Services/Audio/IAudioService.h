#pragma once
// Plays the sound, music or ambient entry of the audio settings named by an id.

#include <string>

#include "engine/tasks/Task.h"

namespace CodeBase {

class IAudioService {
public:
    virtual ~IAudioService() = default;

    // Fails with the lookup's or a load's error; see AudioService.
    virtual engine::Task<> PlayAsync(std::string id) = 0;
    virtual void Stop(const std::string& id) = 0;
};

}  // namespace CodeBase
