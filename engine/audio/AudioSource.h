#pragma once
// AudioSource: a component that plays clips through the current engine's AudioDevice.
//
// Template fields: "clip", "volume" (0..1), "pitch" (0..3), "loop", "playOnAwake", "mute".
//
// Rules:
// - Play() starts the clip from its beginning, replacing what it played before (one-shots go on).
//   With playOnAwake, the source plays each time it becomes active and enabled (a pooled object
//   that is switched on again plays again). Playing needs an active and enabled source and a clip;
//   otherwise a warning names the object and nothing plays.
// - PlayOneShot(clip, scale) plays the clip once beside the main one, at volume × scale, with the
//   source's pitch and mute; it never loops.
// - Stop() stops the main clip and the one-shots; so does the source being switched off or
//   destroyed. Pause() holds every voice of the source where it is, UnPause() lets it go on.
// - IsPlaying() is true while the main clip or a one-shot is sounding and not paused. A clip that
//   does not loop stops by itself once played through, with a real or a silent device alike.
// - Time() is the seconds into the main clip while it plays or is paused, otherwise 0.
// - Volume, pitch, loop and mute changes apply at once to what is playing; a new clip is used by
//   the next Play().

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class AudioClip;
template <class T>
class TypeBuilder;

class AudioSource : public Component {
public:
    static void Reflect(TypeBuilder<AudioSource>& type);

    Ref<AudioClip> Clip() const noexcept { return clip_; }
    void SetClip(Ref<AudioClip> clip) { clip_ = std::move(clip); }
    float Volume() const noexcept { return volume_; }
    void SetVolume(float volume);
    float Pitch() const noexcept { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const noexcept { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const noexcept { return mute_; }
    void SetMute(bool mute);
    bool PlayOnAwake() const noexcept { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) noexcept { playOnAwake_ = playOnAwake; }

    void Play();
    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    float Time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        AudioVoice voice;
        float scale;
    };

    bool CanPlay(const Ref<AudioClip>& clip, const char* what) const;
    AudioDevice& Device();
    float Gain(float scale) const noexcept;
    void Prune();
    template <class Fn>
    void ForEachVoice(Fn&& fn);

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;

    // Set by the first play; the device outlives every component of its engine's scenes.
    AudioDevice* device_ = nullptr;
    AudioVoice main_;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
