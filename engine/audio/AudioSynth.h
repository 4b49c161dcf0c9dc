#pragma once
// AudioSynth: short generated clips for tests and placeholder content: a tone or a noise burst
// shaped by a linear attack and release.
//
// The envelope rises from 0 to the amplitude over `attack` seconds and falls back to 0 over the
// last `release` seconds; when the two overlap they are scaled down to fit the length. Noise is
// white and repeats exactly for the same seed.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

enum class Waveform : std::uint8_t { Sine, Square, Triangle, Sawtooth, Noise };

struct SynthSettings {
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;  // Hz; unused by noise
    float seconds = 0.2f;
    float amplitude = 0.5f;
    float attack = 0.005f;
    float release = 0.05f;
    int sampleRate = 22050;
    std::uint32_t seed = 1;  // noise only
};

class AudioSynth {
public:
    // A mono clip. Asserts on a length or rate that is not positive.
    static std::shared_ptr<AudioClip> Generate(std::string name, const SynthSettings& settings);
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds,
                                           Waveform waveform = Waveform::Sine);
    static std::shared_ptr<AudioClip> Noise(std::string name, float seconds,
                                            std::uint32_t seed = 1);
};

}  // namespace engine
