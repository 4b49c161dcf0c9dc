#pragma once
// AudioMixer: the voices being played and their stereo mix.
//
// Two sides, each used by one thread at a time:
//   control side  Push(), SetMasterVolume() and the per-slot reports: the main thread.
//   render side   Render() on the audio thread, or Advance() on the main thread for the silent
//                 device.
// Commands travel from control to render through a lock-free single-producer, single-consumer
// queue, drained at the start of each Render()/Advance(); the render side reports back per voice
// slot through atomics (the generation it started, the generation that ended or was stopped, the
// position). Neither side ever waits for the other.
//
// The control side owns the slots: it starts a voice only in a slot whose previous voice has been
// reported ended, and keeps the samples a Start command points at alive until then, so the render
// side never allocates or frees memory.
//
// Mixing: each voice steps through its clip at clipRate / outputRate × pitch frames per output
// frame with linear interpolation; mono is sent to both channels; the sum is scaled by the master
// volume and clipped to -1..1. There is no panning and no distance attenuation.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

struct MixerCommand {
    enum class Kind : std::uint8_t { Start, Stop, Pause, Volume, Pitch, Loop };

    Kind kind = Kind::Stop;
    std::uint16_t slot = 0;
    std::uint32_t generation = 0;
    // Start only: interleaved samples, valid until the slot reports this generation ended.
    const float* samples = nullptr;
    std::uint32_t frames = 0;
    std::uint8_t channels = 1;
    std::int32_t frequency = 0;
    // Start and the matching setters.
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
};

class AudioMixer {
public:
    static constexpr int kMaxVoices = 64;
    static constexpr std::size_t kQueueCapacity = 256;

    explicit AudioMixer(int outputRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int OutputRate() const noexcept { return outputRate_; }

    // Control side. Push is false when the queue is full (nothing is queued then).
    bool Push(const MixerCommand& command) noexcept;
    void SetMasterVolume(float volume) noexcept {
        master_.store(volume, std::memory_order_relaxed);
    }
    float MasterVolume() const noexcept { return master_.load(std::memory_order_relaxed); }
    // The last generation of the slot that played through or was stopped (0: none yet).
    std::uint32_t EndedGeneration(int slot) const noexcept {
        return feedback_[static_cast<std::size_t>(slot)].ended.load(std::memory_order_acquire);
    }
    // Frames into the clip of the slot's voice of that generation; 0 until it has started.
    double Position(int slot, std::uint32_t generation) const noexcept;

    // Render side. `out` receives `frames` interleaved stereo frames.
    void Render(float* out, int frames) noexcept;
    // Plays `seconds` of every voice without producing sound.
    void Advance(double seconds) noexcept;

private:
    struct Voice {
        bool active = false;
        bool loop = false;
        bool paused = false;
        std::uint8_t channels = 1;
        std::uint32_t generation = 0;
        const float* samples = nullptr;
        std::uint32_t frames = 0;
        std::int32_t frequency = 0;
        float volume = 1.0f;
        float pitch = 1.0f;
        double position = 0.0;
    };
    struct Feedback {
        std::atomic<std::uint32_t> started{0};
        std::atomic<std::uint32_t> ended{0};
        std::atomic<double> position{0.0};
    };

    void Drain() noexcept;
    void Apply(const MixerCommand& command) noexcept;
    void End(std::size_t slot) noexcept;
    // Keeps a position inside the clip; false when a one-time voice has played through.
    static bool Wrap(Voice& voice) noexcept;

    int outputRate_;
    std::atomic<float> master_{1.0f};
    std::array<Voice, kMaxVoices> voices_{};
    std::array<Feedback, kMaxVoices> feedback_{};
    std::array<MixerCommand, kQueueCapacity> queue_{};
    alignas(64) std::atomic<std::size_t> head_{0};  // next to read; written by the render side
    alignas(64) std::atomic<std::size_t> tail_{0};  // next to write; written by the control side
};

}  // namespace engine
