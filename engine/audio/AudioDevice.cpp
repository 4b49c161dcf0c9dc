/*
 * Hands out voice slots and turns each voice change into a MixerCommand. Play() claims a free
 * slot, raises its generation and sends Start; the setters and Stop() check the handle with Find()
 * and send further commands through Send(), which keeps them in order in backlog_ while the
 * mixer's queue is full. Once a frame OnFrame() flushes the backlog, moves the silent clock on and
 * frees slots whose generation the mixer reports ended. A slot's samples must stay held until that
 * report, or until Shutdown() has closed the device.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kPreferredRate = 48000;
constexpr Uint16 kBufferFrames = 512;  // about 11 ms at 48 kHz
}  // namespace

// One slot per mixer voice, so a slot's index here is also its index in the mixer.
AudioDevice::AudioDevice(Engine& engine) : engine_(engine), slots_(AudioMixer::kMaxVoices) {
    Open();
    // Open() leaves mixer_ empty on each of its silent paths. The other methods use mixer_ without
    // a null check, so it must exist before the hook can run.
    if (!mixer_) {
        mixer_ = std::make_unique<AudioMixer>(kSilentRate);
    }
    hook_ = engine_.AddHook(FrameSlot::InputLatch, [this] { OnFrame(); });
}

AudioDevice::~AudioDevice() {
    Shutdown();
}

AudioDevice& AudioDevice::Instance() {
    return Engine::Current().GetFacility<AudioDevice>();
}

void AudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: SDL audio did not start (") + SDL_GetError() +
                     "); playing silently");
        return;
    }
    subsystemStarted_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver != nullptr && std::string_view(driver) == "dummy") {
        Log::Info("audio: the dummy driver is selected; playing silently on the frame clock");
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the rate may differ; SDL converts format and channel layout for the hardware.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        Log::Warning(std::string("audio: no output device (") + SDL_GetError() +
                     "); playing silently");
        return;
    }
    // SDL opens a device paused. The mixer has to be in place before the unpause, because
    // Callback() dereferences it on the audio thread; it takes the obtained rate, which may differ
    // from the wanted one.
    mixer_ = std::make_unique<AudioMixer>(obtained.freq);
    deviceId_ = id;
    SDL_PauseAudioDevice(id, 0);
}

// Runs once; the destructor's call does nothing if the owner has already shut the device down.
// Order matters: the hook goes first so no more frames arrive, then the device closes, and only
// then are the samples released.
void AudioDevice::Shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    engine_.RemoveHook(hook_);
    if (deviceId_ != 0) {
        // Returns once the callback has finished; nothing reads the samples after this.
        SDL_CloseAudioDevice(deviceId_);
        deviceId_ = 0;
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
    backlog_.clear();
    for (Slot& slot : slots_) {
        slot.state = SlotState::Free;
        slot.samples.reset();
    }
}

// Runs on SDL's audio thread. SDL gives the length in bytes and a stereo float frame takes 8, so
// 4096 bytes are 512 frames.
void AudioDevice::Callback(void* userdata, std::uint8_t* stream, int length) {
    auto* device = static_cast<AudioDevice*>(userdata);
    // The stream is float stereo, as opened.
    device->mixer_->Render(reinterpret_cast<float*>(stream),
                           length / static_cast<int>(2 * sizeof(float)));
}

// The backlog goes first so that a silent device applies those commands in this same step;
// Retire() comes last to pick up voices that the step has just ended.
void AudioDevice::OnFrame() {
    FlushBacklog();
    if (IsSilent()) {
        mixer_->Advance(engine_.UnscaledDeltaTime());
    }
    Retire();
}

void AudioDevice::SetMasterVolume(float volume) noexcept {
    mixer_->SetMasterVolume(std::clamp(volume, 0.0f, 1.0f));
}

void AudioDevice::Send(const MixerCommand& command) {
    FlushBacklog();
    // Once anything is waiting, new commands must queue behind it. If a Stop overtook its own
    // Start, the mixer would drop it as belonging to an unknown generation and the voice would
    // then play on.
    if (!backlog_.empty() || !mixer_->Push(command)) {
        backlog_.push_back(command);
    }
}

// Stops at the first refused command and erases only those sent, so the rest keep their order.
void AudioDevice::FlushBacklog() {
    std::size_t sent = 0;
    while (sent < backlog_.size() && mixer_->Push(backlog_[sent])) {
        ++sent;
    }
    backlog_.erase(backlog_.begin(), backlog_.begin() + static_cast<std::ptrdiff_t>(sent));
}

void AudioDevice::Retire() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        // Stopping slots are held until the mixer confirms, since it may still be reading the
        // samples. Comparing generations ignores an end report left by the slot's previous voice.
        if (slot.state != SlotState::Free &&
            mixer_->EndedGeneration(static_cast<int>(i)) == slot.generation) {
            slot.state = SlotState::Free;
            slot.samples.reset();
        }
    }
}

int AudioDevice::FindFreeSlot() const noexcept {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].state == SlotState::Free) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AudioVoice AudioDevice::Play(const AudioClip& clip, const AudioVoiceSettings& settings) {
    if (shutDown_) {
        return {};
    }
    int index = FindFreeSlot();
    // Voices may have ended since the last frame's Retire(), so collect them before giving up.
    if (index < 0) {
        Retire();
        index = FindFreeSlot();
    }
    if (index < 0) {
        if (!warnedFull_) {
            warnedFull_ = true;
            Log::Warning("audio: all " + std::to_string(AudioMixer::kMaxVoices) +
                         " voices are busy; '" + clip.Name() +
                         "' and further sounds beyond the limit are not played");
        }
        return {};
    }
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    // A new generation makes older handles to this slot stale. Zero means no voice, so the count
    // goes from UINT32_MAX to 1.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    slot.state = SlotState::Active;
    slot.paused = false;
    slot.frequency = clip.Frequency();
    // The slot shares ownership of the samples because the command carries only a raw pointer; the
    // clip itself may go away while the voice plays.
    slot.samples = clip.SharedData();

    MixerCommand command;
    command.kind = MixerCommand::Kind::Start;
    command.slot = static_cast<std::uint16_t>(index);
    command.generation = slot.generation;
    command.samples = slot.samples->data();
    command.frames = static_cast<std::uint32_t>(clip.Samples());
    command.channels = static_cast<std::uint8_t>(clip.Channels());
    command.frequency = clip.Frequency();
    command.volume = std::clamp(settings.volume, 0.0f, 1.0f);
    command.pitch = std::clamp(settings.pitch, 0.0f, 3.0f);
    command.loop = settings.loop;
    Send(command);
    return AudioVoice{static_cast<std::uint32_t>(index), slot.generation};
}

// Shared check behind the voice calls: null for an invalid, stale or stopped handle. It also asks
// the mixer directly, so a voice that has played through reads as inactive even before Retire()
// frees its slot.
const AudioDevice::Slot* AudioDevice::Find(AudioVoice voice) const noexcept {
    if (!voice.IsValid() || voice.slot >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[voice.slot];
    if (slot.state != SlotState::Active || slot.generation != voice.generation ||
        mixer_->EndedGeneration(static_cast<int>(voice.slot)) == voice.generation) {
        return nullptr;
    }
    return &slot;
}

void AudioDevice::Stop(AudioVoice voice) {
    if (!Find(voice)) {
        return;
    }
    // The voice reads as inactive from here on, but the slot cannot be reused until the mixer
    // reports the end.
    slots_[voice.slot].state = SlotState::Stopping;
    MixerCommand command;
    command.kind = MixerCommand::Kind::Stop;
    command.slot = static_cast<std::uint16_t>(voice.slot);
    command.generation = voice.generation;
    Send(command);
}

void AudioDevice::SetPaused(AudioVoice voice, bool paused) {
    // The slot's own flag answers IsPaused() at once, without waiting for the mixer, and spares a
    // command when nothing changes.
    if (!Find(voice) || slots_[voice.slot].paused == paused) {
        return;
    }
    slots_[voice.slot].paused = paused;
    MixerCommand command;
    command.kind = MixerCommand::Kind::Pause;
    command.slot = static_cast<std::uint16_t>(voice.slot);
    command.generation = voice.generation;
    command.paused = paused;
    Send(command);
}

void AudioDevice::SetVolume(AudioVoice voice, float volume) {
    if (!Find(voice)) {
        return;
    }
    MixerCommand command;
    command.kind = MixerCommand::Kind::Volume;
    command.slot = static_cast<std::uint16_t>(voice.slot);
    command.generation = voice.generation;
    command.volume = std::clamp(volume, 0.0f, 1.0f);
    Send(command);
}

void AudioDevice::SetPitch(AudioVoice voice, float pitch) {
    if (!Find(voice)) {
        return;
    }
    MixerCommand command;
    command.kind = MixerCommand::Kind::Pitch;
    command.slot = static_cast<std::uint16_t>(voice.slot);
    command.generation = voice.generation;
    command.pitch = std::clamp(pitch, 0.0f, 3.0f);
    Send(command);
}

// Turning looping off lets the current pass play to its end, as the mixer checks the flag only
// when the position reaches the clip's length.
void AudioDevice::SetLoop(AudioVoice voice, bool loop) {
    if (!Find(voice)) {
        return;
    }
    MixerCommand command;
    command.kind = MixerCommand::Kind::Loop;
    command.slot = static_cast<std::uint16_t>(voice.slot);
    command.generation = voice.generation;
    command.loop = loop;
    Send(command);
}

bool AudioDevice::IsActive(AudioVoice voice) const noexcept {
    return Find(voice) != nullptr;
}

bool AudioDevice::IsPaused(AudioVoice voice) const noexcept {
    const Slot* slot = Find(voice);
    return slot != nullptr && slot->paused;
}

double AudioDevice::Position(AudioVoice voice) const noexcept {
    const Slot* slot = Find(voice);
    if (!slot) {
        return 0.0;
    }
    // The mixer counts in clip frames, so dividing by the clip's own rate gives seconds whatever
    // the output rate or pitch: frame 22050 of a 44100 Hz clip is 0.5.
    return mixer_->Position(static_cast<int>(voice.slot), voice.generation) / slot->frequency;
}

int AudioDevice::ActiveVoiceCount() const noexcept {
    int count = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // Builds a handle from each slot's current generation; a slot never used has generation 0
        // and fails as invalid.
        count += Find(AudioVoice{static_cast<std::uint32_t>(i), slots_[i].generation}) ? 1 : 0;
    }
    return count;
}

}  // namespace engine
