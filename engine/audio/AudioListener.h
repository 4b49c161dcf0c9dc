#pragma once
// AudioListener: the ears of the scene, usually on the main camera. Sound is not spatial, so where
// the listener stands changes nothing and a scene without one is still heard; the listener carries
// the master volume of the current engine's AudioDevice (0..1).

#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float Volume();
    static void SetVolume(float volume);
};

}  // namespace engine
