#pragma once
// One play: the entry's clip, loaded by its reference, on a freshly spawned audio source. Each
// play makes a new source object and keeps no reference to it; it is never stopped, reused or
// destroyed here, and the entry's volume is not applied. Errors of the lookup and of the loads
// reach the caller, and nothing is spawned then. A clip reference that loads nothing (the asset
// service answers with nothing for a key whose load failed before, or for an asset of another
// type) gives the source the empty clip, and playing it plays nothing.

#include <memory>
#include <string>

#include "engine/tasks/Task.h"

namespace CodeBase {

class IAddressableService;
class IAudioFactory;
class IAudioSettingsProvider;

class SingleAudioPlayer {
public:
    SingleAudioPlayer(std::shared_ptr<IAudioSettingsProvider> audioSettingsProvider,
                      std::shared_ptr<IAudioFactory> audioFactory,
                      std::shared_ptr<IAddressableService> addressableService);

    // Safe to outlive the player.
    engine::Task<> PlayAsync(std::string id);

private:
    static engine::Task<> PlayAsync(std::string id,
                                    std::shared_ptr<IAudioSettingsProvider> audioSettingsProvider,
                                    std::shared_ptr<IAudioFactory> audioFactory,
                                    std::shared_ptr<IAddressableService> addressableService);

    std::shared_ptr<IAudioSettingsProvider> _audioSettingsProvider;
    std::shared_ptr<IAudioFactory> _audioFactory;
    std::shared_ptr<IAddressableService> _addressableService;
};

}  // namespace CodeBase
