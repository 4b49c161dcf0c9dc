#pragma once
// AudioClip: a sound asset, PCM samples with a channel count (1 or 2) and a sample rate.
//
// Samples are kept as interleaved 32-bit floats in -1..1 whatever they were made from (16-bit
// integers are scaled by 1/32768); the mixer resamples each clip to the device rate as it plays,
// so a clip keeps its own rate.
//
// Ownership: whoever holds the shared_ptr (the asset catalogue for content clips, a test or a
// placeholder for generated ones). Sources refer to clips by Ref, which reads as empty once the
// clip is gone; a voice already playing keeps the samples alive until it ends.
//
// WAV files: RIFF/WAVE with a "fmt " chunk before its "data" chunk; integer PCM of 8, 16, 24 or 32
// bits, IEEE float of 32 or 64 bits (plain or WAVE_FORMAT_EXTENSIBLE), mono or stereo. Other
// chunks are skipped. Anything else, and a file cut short, fails with an AssetError that names the
// file and the problem.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class AudioClip final : public Object {
public:
    // Interleaved samples (frames × channels). ArgumentException on a channel count other than 1
    // or 2, a rate that is not positive, or a sample count that is not a whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency);
    static std::shared_ptr<AudioClip> Create(std::string name,
                                             const std::vector<std::int16_t>& samples, int channels,
                                             int frequency);

    // The clip is named after the file's stem. Throws AssetError naming the file.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    // The same reader over bytes in memory; `source` names them in errors.
    static std::shared_ptr<AudioClip> LoadWav(std::span<const std::uint8_t> bytes,
                                              const std::string& source, std::string name);

    int Channels() const noexcept { return channels_; }
    int Frequency() const noexcept { return frequency_; }
    // Frames (samples per channel).
    int Samples() const noexcept { return frames_; }
    // Seconds.
    float Length() const noexcept {
        return static_cast<float>(frames_) / static_cast<float>(frequency_);
    }
    std::span<const float> Data() const noexcept { return *samples_; }
    const std::shared_ptr<const std::vector<float>>& SharedData() const noexcept {
        return samples_;
    }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    std::shared_ptr<const std::vector<float>> samples_;
    int channels_;
    int frequency_;
    int frames_;
};

}  // namespace engine
