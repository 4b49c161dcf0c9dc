// The mixer's share of the audio thread: one 512-frame buffer at 48 kHz (10.7 ms of sound) with
// 32 resampled voices should take well under a millisecond.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSynth.h"

namespace {

void BM_MixBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    engine::AudioMixer mixer(48000);
    const auto mono = engine::AudioSynth::Tone("mono", 440.0f, 2.0f);  // 22050 Hz
    // One second of sound: 44100 frames of two channels.
    const std::vector<float> stereoSamples(2 * 44100, 0.1f);
    const auto stereo = engine::AudioClip::Create("stereo", stereoSamples, 2, 44100);
    for (int i = 0; i < voices; ++i) {
        const engine::AudioClip& clip = i % 2 == 0 ? *mono : *stereo;
        engine::MixerCommand start;
        start.kind = engine::MixerCommand::Kind::Start;
        start.slot = static_cast<std::uint16_t>(i);
        start.generation = 1;
        // A bare pointer into the clip's samples, so both clips must live until the last Render.
        start.samples = clip.Data().data();
        start.frames = static_cast<std::uint32_t>(clip.Samples());
        start.channels = static_cast<std::uint8_t>(clip.Channels());
        start.frequency = clip.Frequency();
        start.volume = 0.05f;
        // Voice 0 plays at 1.00 and voice 31 at 1.31, so no two voices share a resampling step.
        start.pitch = 1.0f + 0.01f * static_cast<float>(i);
        // At pitch 1 the stereo clip lasts about 94 buffers; without looping, later iterations
        // would mix silence.
        start.loop = true;
        mixer.Push(start);
    }
    std::vector<float> out(2 * 512);
    for (auto _ : state) {
        mixer.Render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are frames, so items per second divided by 48000 is the speed relative to real time.
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

}  // namespace
