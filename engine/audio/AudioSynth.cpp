/*
 * Builds mono clips sample by sample: a waveform value in -1 to 1 is multiplied by an attack and
 * release envelope and by the amplitude. Tone() and Noise() only fill in a SynthSettings and hand
 * it to Generate(), so the remaining settings keep their defaults.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

std::shared_ptr<AudioClip> AudioSynth::Generate(std::string name, const SynthSettings& settings) {
    assert(settings.seconds > 0.0f && settings.sampleRate > 0 &&
           "AudioSynth: length and rate must be positive");
    const double rate = settings.sampleRate;
    // Rounds to whole frames, with at least one: 0.2 seconds at 22050 Hz gives 4410.
    const auto frames =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(settings.seconds * rate)));
    double attack = std::max(0.0f, settings.attack) * rate;
    double release = std::max(0.0f, settings.release) * rate;
    // Shrinks both ramps by the same factor so that they meet: in 50 frames, an attack of 40 and a
    // release of 60 become 20 and 30.
    if (attack + release > static_cast<double>(frames)) {
        const double scale = static_cast<double>(frames) / (attack + release);
        attack *= scale;
        release *= scale;
    }

    std::vector<float> samples(frames);
    // Xorshift maps zero to zero, so a zero seed would yield a constant instead of noise.
    std::uint32_t noise = settings.seed != 0 ? settings.seed : 1;
    const double cycles = settings.frequency / rate;
    for (std::size_t i = 0; i < frames; ++i) {
        // The position within the cycle is computed from the index rather than summed up, so
        // rounding errors do not accumulate over a long clip.
        const double phase = std::fmod(static_cast<double>(i) * cycles, 1.0);
        double wave = 0.0;
        switch (settings.waveform) {
            case Waveform::Sine:
                wave = std::sin(2.0 * std::numbers::pi * phase);
                break;
            case Waveform::Square:
                wave = phase < 0.5 ? 1.0 : -1.0;
                break;
            case Waveform::Triangle:
                // Phase 0 gives -1, 0.25 gives 0 and 0.5 gives the peak of 1.
                wave = 1.0 - 4.0 * std::abs(phase - 0.5);
                break;
            case Waveform::Sawtooth:
                wave = 2.0 * phase - 1.0;
                break;
            case Waveform::Noise:
                // xorshift32: cheap, and the same on every platform.
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Dividing by 2^31 maps the 32-bit value to 0 to 2, and the subtraction centres it
                // on zero.
                wave = static_cast<double>(noise) / 2147483648.0 - 1.0;
                break;
        }
        const double t = static_cast<double>(i);
        double envelope = 1.0;
        if (attack > 0.0 && t < attack) {
            envelope = t / attack;
        }
        // Counts down to 0 at the last frame, so a clip with a release ends in silence.
        const double fromEnd = static_cast<double>(frames - 1 - i);
        if (release > 0.0 && fromEnd < release) {
            envelope = std::min(envelope, fromEnd / release);
        }
        samples[i] = static_cast<float>(wave * envelope * settings.amplitude);
    }
    return AudioClip::Create(std::move(name), std::move(samples), 1, settings.sampleRate);
}

std::shared_ptr<AudioClip> AudioSynth::Tone(std::string name, float frequency, float seconds,
                                            Waveform waveform) {
    SynthSettings settings;
    settings.waveform = waveform;
    settings.frequency = frequency;
    settings.seconds = seconds;
    return Generate(std::move(name), settings);
}

std::shared_ptr<AudioClip> AudioSynth::Noise(std::string name, float seconds, std::uint32_t seed) {
    SynthSettings settings;
    settings.waveform = Waveform::Noise;
    settings.seconds = seconds;
    settings.seed = seed;
    return Generate(std::move(name), settings);
}

}  // namespace engine
