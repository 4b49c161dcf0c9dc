/*
 * Mixes voices from commands sent by another thread. Push() writes into a ring that Drain()
 * empties at the start of each Render() or Advance(), and Apply() turns the commands into changes
 * to voices_, which only the render side touches. Both playing paths move a voice's position, let
 * Wrap() loop it or find its end, and publish the result in feedback_, from which the control side
 * reads positions and ended generations.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

static_assert(std::atomic<double>::is_always_lock_free,
              "the mixer reports positions through lock-free atomics");
// Lets a mask replace the modulo: with 256 entries, counter 300 lands in entry 44. The counters
// run on without being reset, and their difference stays right even when they overflow.
static_assert((AudioMixer::kQueueCapacity & (AudioMixer::kQueueCapacity - 1)) == 0,
              "a power of two");

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate) {
    assert(outputRate > 0 && "AudioMixer: the output rate must be positive");
}

bool AudioMixer::Push(const MixerCommand& command) noexcept {
    assert(command.slot < kMaxVoices && "AudioMixer: no such voice slot");
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    // The acquire pairs with Drain()'s release of head_, so an entry is overwritten only after it
    // has been applied.
    if (tail - head_.load(std::memory_order_acquire) == kQueueCapacity) {
        return false;
    }
    queue_[tail & (kQueueCapacity - 1)] = command;
    // Published after the entry is written, so the render side never sees a half-filled command.
    tail_.store(tail + 1, std::memory_order_release);
    return true;
}

double AudioMixer::Position(int slot, std::uint32_t generation) const noexcept {
    const Feedback& feedback = feedback_[static_cast<std::size_t>(slot)];
    // The position belongs to this generation only once the render side has started it; it never
    // starts a later one while the control side still asks about this one.
    if (feedback.started.load(std::memory_order_acquire) != generation) {
        return 0.0;
    }
    return feedback.position.load(std::memory_order_relaxed);
}

void AudioMixer::Drain() noexcept {
    const std::size_t tail = tail_.load(std::memory_order_acquire);
    std::size_t head = head_.load(std::memory_order_relaxed);
    while (head != tail) {
        Apply(queue_[head & (kQueueCapacity - 1)]);
        ++head;
    }
    // Released once for the whole batch; commands pushed after the tail was read wait for the next
    // call.
    head_.store(head, std::memory_order_release);
}

void AudioMixer::Apply(const MixerCommand& command) noexcept {
    const std::size_t slot = command.slot;
    Voice& voice = voices_[slot];
    if (command.kind == MixerCommand::Kind::Start) {
        voice = Voice{.active = true,
                      .loop = command.loop,
                      .paused = command.paused,
                      .channels = command.channels,
                      .generation = command.generation,
                      .samples = command.samples,
                      .frames = command.frames,
                      .frequency = command.frequency,
                      .volume = command.volume,
                      .pitch = command.pitch,
                      .position = 0.0};
        feedback_[slot].position.store(0.0, std::memory_order_relaxed);
        // Position is reset before the generation is released, so a reader that sees the new
        // generation cannot get the previous voice's position.
        feedback_[slot].started.store(command.generation, std::memory_order_release);
        return;
    }
    // A command can arrive after its voice has played through; dropping it here keeps it off a
    // voice that has ended.
    if (!voice.active || voice.generation != command.generation) {
        return;
    }
    switch (command.kind) {
        case MixerCommand::Kind::Stop:
            End(slot);
            break;
        case MixerCommand::Kind::Pause:
            voice.paused = command.paused;
            break;
        case MixerCommand::Kind::Volume:
            voice.volume = command.volume;
            break;
        case MixerCommand::Kind::Pitch:
            voice.pitch = command.pitch;
            break;
        case MixerCommand::Kind::Loop:
            voice.loop = command.loop;
            break;
        case MixerCommand::Kind::Start:
            break;
    }
}

// The release makes this the render side's last use of the samples: once the control side reads
// this generation, it may free them and reuse the slot.
void AudioMixer::End(std::size_t slot) noexcept {
    voices_[slot].active = false;
    feedback_[slot].ended.store(voices_[slot].generation, std::memory_order_release);
}

bool AudioMixer::Wrap(Voice& voice) noexcept {
    const auto length = static_cast<double>(voice.frames);
    if (voice.position < length) {
        return true;
    }
    if (!voice.loop || voice.frames == 0) {
        return false;
    }
    // The remainder keeps the overshoot, so loops stay in time, and copes with steps longer than
    // the clip: position 2500 in 1000 frames becomes 500.
    voice.position = std::fmod(voice.position, length);
    return true;
}

void AudioMixer::Render(float* out, int frames) noexcept {
    Drain();
    const auto count = static_cast<std::size_t>(frames) * 2;
    std::fill(out, out + count, 0.0f);
    const float master = master_.load(std::memory_order_relaxed);
    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
        Voice& voice = voices_[slot];
        if (!voice.active || voice.paused) {
            continue;
        }
        // Clip frames per output frame: a 44100 Hz clip at 48000 Hz and pitch 1 moves 0.91875.
        const double step = static_cast<double>(voice.frequency) / outputRate_ * voice.pitch;
        const float gain = voice.volume * master;
        // For an empty clip this wraps round to a huge value, but Wrap() then returns false and
        // the loop that uses it never runs.
        const std::uint32_t last = voice.frames - 1;
        bool playing = Wrap(voice);
        for (std::size_t f = 0; playing && f < count; f += 2) {
            const auto i0 = static_cast<std::uint32_t>(voice.position);
            // The last frame blends into the first when looping, which avoids a jump at the seam;
            // otherwise it blends with itself, so nothing past the end is read.
            const std::uint32_t i1 = i0 < last ? i0 + 1 : (voice.loop ? 0 : last);
            const auto frac = static_cast<float>(voice.position - i0);
            if (voice.channels == 1) {
                const float a = voice.samples[i0];
                // Samples 0.2 and 0.6 at a fraction of 0.25 give 0.3 before gain.
                const float s = (a + (voice.samples[i1] - a) * frac) * gain;
                out[f] += s;
                out[f + 1] += s;
            } else {
                const float* p0 = voice.samples + 2 * static_cast<std::size_t>(i0);
                const float* p1 = voice.samples + 2 * static_cast<std::size_t>(i1);
                out[f] += (p0[0] + (p1[0] - p0[0]) * frac) * gain;
                out[f + 1] += (p0[1] + (p1[1] - p0[1]) * frac) * gain;
            }
            voice.position += step;
            playing = Wrap(voice);
        }
        if (playing) {
            feedback_[slot].position.store(voice.position, std::memory_order_relaxed);
        } else {
            End(slot);
        }
    }
    // Clipping waits until all voices are summed, so loud voices can still cancel each other out.
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void AudioMixer::Advance(double seconds) noexcept {
    Drain();
    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
        Voice& voice = voices_[slot];
        if (!voice.active || voice.paused) {
            continue;
        }
        // Same movement as Render() but in one step, with the output rate left out: 0.5 seconds of
        // a 44100 Hz clip at pitch 2 is 44100 frames.
        voice.position += seconds * voice.frequency * voice.pitch;
        if (Wrap(voice)) {
            feedback_[slot].position.store(voice.position, std::memory_order_relaxed);
        } else {
            End(slot);
        }
    }
}

}  // namespace engine
