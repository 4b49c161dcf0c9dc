/*
 * Plays one main clip and any number of overlapping one-shots through the engine's AudioDevice,
 * keeping a voice handle for each and the scale a one-shot was started with. The device pointer
 * stays null until a first play passes CanPlay(); before that, stopping and pausing do nothing and
 * the queries report silence. The volume, mute and pitch setters store their value first, then
 * push it to the tracked voices through ForEachVoice().
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("loop", &AudioSource::loop_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Field("mute", &AudioSource::mute_);
}
ENGINE_REGISTER_COMPONENT(AudioSource)

AudioDevice& AudioSource::Device() {
    if (!device_) {
        device_ = &AudioDevice::Instance();
    }
    return *device_;
}

// The callbacks dereference device_ directly, which works because nothing is called while it is
// null.
template <class Fn>
void AudioSource::ForEachVoice(Fn&& fn) {
    if (!device_) {
        return;
    }
    if (main_.IsValid()) {
        fn(main_, 1.0f);
    }
    for (const OneShot& shot : oneShots_) {
        fn(shot.voice, shot.scale);
    }
}

// Clamps the volume but not the scale: volume 1.5 with scale 0.5 gives 0.5. Muting leaves volume_
// untouched, so unmuting brings the old level back.
float AudioSource::Gain(float scale) const noexcept {
    return mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f) * scale;
}

void AudioSource::Prune() {
    if (device_) {
        std::erase_if(oneShots_,
                      [this](const OneShot& shot) { return !device_->IsActive(shot.voice); });
    }
}

bool AudioSource::CanPlay(const Ref<AudioClip>& clip, const char* what) const {
    const char* problem = !IsActiveAndEnabled() ? " on a source that is not active and enabled"
                          : !clip               ? " without a clip"
                                                : nullptr;
    if (problem != nullptr) {
        const std::string name = GetSceneObject() ? GetSceneObject()->Name() : std::string("?");
        Log::Warning("AudioSource on '" + name + "': " + what + problem);
    }
    return problem == nullptr;
}

void AudioSource::Play() {
    if (!CanPlay(clip_, "Play()")) {
        return;
    }
    AudioDevice& device = Device();
    // Stop the old voice before main_ is overwritten, since that handle is the source's only way
    // to reach it.
    device.Stop(main_);
    main_ = device.Play(*clip_, AudioVoiceSettings{Gain(1.0f), pitch_, loop_});
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
    if (!CanPlay(clip, "PlayOneShot()")) {
        return;
    }
    AudioDevice& device = Device();
    // Finished one-shots are dropped only here, so the list stays bounded by what still sounds
    // when one-shots repeat.
    Prune();
    const float scale = std::max(0.0f, volumeScale);
    const AudioVoice voice = device.Play(*clip, AudioVoiceSettings{Gain(scale), pitch_, false});
    // The scale is kept with the voice so that a later volume or mute change can recompute this
    // one-shot's gain.
    if (voice.IsValid()) {
        oneShots_.push_back(OneShot{voice, scale});
    }
}

void AudioSource::Stop() {
    ForEachVoice([this](AudioVoice voice, float) { device_->Stop(voice); });
    main_ = {};
    oneShots_.clear();
}

void AudioSource::Pause() {
    ForEachVoice([this](AudioVoice voice, float) { device_->SetPaused(voice, true); });
}

void AudioSource::UnPause() {
    ForEachVoice([this](AudioVoice voice, float) { device_->SetPaused(voice, false); });
}

bool AudioSource::IsPlaying() const {
    if (!device_) {
        return false;
    }
    const auto sounding = [this](AudioVoice voice) {
        return device_->IsActive(voice) && !device_->IsPaused(voice);
    };
    return sounding(main_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& shot) { return sounding(shot.voice); });
}

float AudioSource::Time() const {
    return device_ ? static_cast<float>(device_->Position(main_)) : 0.0f;
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    ForEachVoice([this](AudioVoice voice, float scale) { device_->SetVolume(voice, Gain(scale)); });
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ForEachVoice([this](AudioVoice voice, float scale) { device_->SetVolume(voice, Gain(scale)); });
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    ForEachVoice([this](AudioVoice voice, float) { device_->SetPitch(voice, pitch_); });
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    // One-shots are left out because they never loop. Before the first play the flag is only
    // stored, and Play() passes it on.
    if (device_) {
        device_->SetLoop(main_, loop_);
    }
}

void AudioSource::OnEnable() {
    // Checking the clip here keeps an empty source from logging CanPlay()'s warning each time it
    // is enabled.
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
