#pragma once

namespace CodeBase {

// Channel and test ids of the audio settings; nothing reads them.
class AudioConstants {
public:
    static constexpr const char* MusicChannel = "Music";
    static constexpr const char* SoundChannel = "Sounds";
    static constexpr const char* AmbientChannel = "Ambient";
    static constexpr const char* TestMusic = "TestMusic";
    static constexpr const char* TestAmbient = "TestAmbient";
    static constexpr const char* TestSound = "TestSound";
};

}  // namespace CodeBase
