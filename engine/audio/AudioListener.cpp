/*
 * Passes master volume reads and writes to the AudioDevice looked up on each call; the listener
 * stores nothing itself.
 */
#include "engine/audio/AudioListener.h"

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener)

float AudioListener::Volume() {
    return AudioDevice::Instance().MasterVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioDevice::Instance().SetMasterVolume(volume);
}

}  // namespace engine
