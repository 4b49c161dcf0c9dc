#pragma once
// AudioDevice: the engine's sound output, a facility. All of its functions are for the main thread.
//
// On start it initialises SDL's audio subsystem only (another part of the program may have
// initialised SDL video; the subsystem is reference-counted) and opens the default output as
// 32-bit float stereo. A callback on SDL's audio thread mixes the voices (AudioMixer); voice
// changes reach it through a lock-free queue, so a frame never waits for the audio thread.
//
// Silent device: when SDL's audio cannot start, no output opens, or the driver is "dummy" (CI sets
// SDL_AUDIODRIVER=dummy), nothing is heard but voices still play on the frame clock: right after
// each frame's time step (the input-latch slot, before any game code of the frame) every voice
// advances by the frame's unscaled delta time. A voice started in frame N first advances in frame
// N+1, and a one-time voice ends once the summed deltas reach its length. Game code cannot tell the
// two devices apart, except by IsSilent().
//
// Audio runs on unscaled time: the time scale neither slows nor pauses it (pause voices for that).
// There is no spatial sound: one master volume, no panning, no attenuation by distance; a listener
// (AudioListener) only carries the master volume.
//
// Voices: at most AudioMixer::kMaxVoices at once. A Play() beyond that is refused (an invalid
// voice; a warning is logged once per device). Volume is clamped to 0..1 and pitch to 0..3 (pitch
// scales speed and tone together; 0 holds the voice still).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioClip;

// A handle to one playing voice; stale handles are harmless (every query answers "not playing").
struct AudioVoice {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice

    bool IsValid() const noexcept { return generation != 0; }
    friend bool operator==(const AudioVoice&, const AudioVoice&) = default;
};

struct AudioVoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

class AudioDevice final : public Facility {
public:
    // The nominal rate of the silent device's clock.
    static constexpr int kSilentRate = 48000;

    explicit AudioDevice(Engine& engine);
    ~AudioDevice() override;
    void Shutdown() override;

    // The current engine's device (opened on first use).
    static AudioDevice& Instance();

    bool IsSilent() const noexcept { return deviceId_ == 0; }
    int SampleRate() const noexcept { return mixer_->OutputRate(); }

    float MasterVolume() const noexcept { return mixer_->MasterVolume(); }
    void SetMasterVolume(float volume) noexcept;

    // Starts a voice of the clip from its beginning. Invalid when no voice is free or the device
    // has shut down.
    AudioVoice Play(const AudioClip& clip, const AudioVoiceSettings& settings);
    void Stop(AudioVoice voice);
    void SetPaused(AudioVoice voice, bool paused);
    void SetVolume(AudioVoice voice, float volume);
    void SetPitch(AudioVoice voice, float pitch);
    void SetLoop(AudioVoice voice, bool loop);

    // True from Play() until the voice is stopped or, when it does not loop, has played through;
    // a paused voice is still active.
    bool IsActive(AudioVoice voice) const noexcept;
    bool IsPaused(AudioVoice voice) const noexcept;
    // Seconds into the clip; 0 for a voice that is not active.
    double Position(AudioVoice voice) const noexcept;
    int ActiveVoiceCount() const noexcept;

private:
    enum class SlotState : std::uint8_t { Free, Active, Stopping };
    struct Slot {
        SlotState state = SlotState::Free;
        bool paused = false;
        std::uint32_t generation = 0;
        int frequency = 0;
        std::shared_ptr<const std::vector<float>> samples;  // kept until the mixer lets go
    };

    static void Callback(void* userdata, std::uint8_t* stream, int length);
    void Open();
    void OnFrame();
    void Send(const MixerCommand& command);
    void FlushBacklog();
    void Retire();
    int FindFreeSlot() const noexcept;
    const Slot* Find(AudioVoice voice) const noexcept;

    Engine& engine_;
    std::unique_ptr<AudioMixer> mixer_;
    std::uint32_t deviceId_ = 0;
    bool subsystemStarted_ = false;
    bool shutDown_ = false;
    bool warnedFull_ = false;
    HookId hook_ = 0;
    std::vector<Slot> slots_;
    // Commands the queue had no room for, sent first at the next chance.
    std::vector<MixerCommand> backlog_;
};

}  // namespace engine
