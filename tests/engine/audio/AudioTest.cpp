/*
 * Checks audio playback at three levels. The source tests tick a real engine over a silent device,
 * so playback time moves only as far as the test ticks it, and voice counts come from the shared
 * device instance. The mixer test pushes start commands by hand and compares the rendered samples
 * with worked values. The WAV tests encode files in memory, write them to a per-test directory and
 * load them back, or check the error a damaged file gives.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/AssetError.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns the owning pointer. Sources are handed only the raw pointer from get(), so each test
// keeps this result in a local until its playback checks are done.
std::shared_ptr<AudioClip> MakeClip(const char* name, float seconds, int rate = 8000) {
    SynthSettings settings;
    settings.seconds = seconds;
    settings.sampleRate = rate;
    return AudioSynth::Generate(name, settings);
}

// The engine is a member, so it already exists when SetUp creates the scene object, and every test
// starts with a fresh engine and one source on an object named "Speaker".
class AudioSourceTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture is constructed, so SDL finds the dummy driver when the
    // audio device is first used. The final 1 replaces a value already set in the environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with the
        // null object and source pointers.
        ASSERT_TRUE(AudioDevice::Instance().IsSilent());
        object = SceneObject::Create("Speaker");
        source = object->AddComponent<AudioSource>();
    }

    // Frames of a quarter second: exact in binary, so summed deltas hit clip lengths exactly.
    void Quarters(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(0.25);
        }
    }

    // Declared before the engine so that it is destroyed after it and is still alive while the
    // engine shuts down.
    LogCapture log;
    Engine engine;
    // The fixture only borrows these two pointers and never deletes them.
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TheSilentDeviceAdvancesOnTheFrameClockAndEndsAOneTimeClip) {
    const auto clip = MakeClip("beep", 1.0f);
    source->SetClip(clip.get());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);

    Quarters(3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.75f);

    // The fourth quarter brings the total to 1.0 s, the clip's full length. The time then reads 0
    // and not 1.0, because an ended clip rewinds.
    Quarters(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(AudioDevice::Instance().ActiveVoiceCount(), 0)
        << "the finished voice gave its slot back";
}

TEST_F(AudioSourceTest, ALoopingClipWrapsUntilLoopIsSwitchedOff) {
    const auto clip = MakeClip("hum", 0.5f);
    source->SetClip(clip.get());
    source->SetLoop(true);
    source->Play();
    // Nine quarters make 2.25 s: four full passes of the 0.5 s clip, with 0.25 s left over as the
    // reported time.
    Quarters(9);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);

    source->SetLoop(false);
    // From 0.25 s, one more quarter reaches the clip's end at 0.5 s, where there is no longer a
    // wrap.
    Quarters(1);
    EXPECT_FALSE(source->IsPlaying()) << "the current pass ends the clip once it no longer loops";
}

TEST_F(AudioSourceTest, StopPauseAndSwitchingOff) {
    const auto clip = MakeClip("tone", 1.0f);
    source->SetClip(clip.get());

    source->Play();
    Quarters(1);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    Quarters(1);
    EXPECT_FALSE(source->IsPlaying()) << "a stopped voice stays stopped";

    source->Play();
    Quarters(1);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Two seconds is twice the clip's length, so a pause that let time run on would have ended the
    // clip by now.
    Quarters(8);
    EXPECT_FLOAT_EQ(source->Time(), 0.25f) << "a paused voice holds its place";
    source->UnPause();
    Quarters(1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);

    // Deactivating the object must also free the device slot, unlike Pause, which keeps the
    // position for UnPause.
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioDevice::Instance().ActiveVoiceCount(), 0);
    {
        // A capture of its own limits the count to what this one Play logs. The warning has to
        // contain the object's name so that the culprit can be found in a scene.
        LogCapture warnings;
        source->Play();
        EXPECT_EQ(warnings.Count(LogLevel::Warning, "Speaker"), 1);
    }
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AnInstantiatedSourcePlaysOnAwakeWithItsTemplateFields) {
    const auto clip = MakeClip("door", 1.0f);
    // A detached object is owned by the test through the unique_ptr and serves only as the
    // template for the copy.
    std::unique_ptr<SceneObject> tmpl = SceneObject::CreateDetached("Door");
    auto* original = tmpl->AddComponent<AudioSource>();
    original->SetClip(clip.get());
    original->SetLoop(true);
    original->SetPitch(2.0f);

    SceneObject* copy = Object::Instantiate(*tmpl);
    auto* copied = copy->GetComponent<AudioSource>();
    EXPECT_EQ(copied->Clip(), clip.get());
    // Nothing has called Play on the copy: instantiating it was enough to start it.
    EXPECT_TRUE(copied->IsPlaying());
    Quarters(1);
    EXPECT_FLOAT_EQ(copied->Time(), 0.5f) << "pitch 2 plays twice as fast";

    copy->SetActive(false);
    copy->SetActive(true);
    EXPECT_TRUE(copied->IsPlaying()) << "switched on again, the source plays again";
    EXPECT_FALSE(original->IsPlaying()) << "templates never play";
}

TEST_F(AudioSourceTest, AOneShotPlaysBesideTheMainClipAndEndsAlone) {
    const auto music = MakeClip("music", 2.0f);
    const auto shot = MakeClip("shot", 0.5f);
    source->SetClip(music.get());
    source->PlayOneShot(shot.get(), 0.5f);
    EXPECT_TRUE(source->IsPlaying()) << "a one-shot alone counts as playing";
    EXPECT_EQ(source->Time(), 0.0f) << "time follows the main clip only";
    // Two quarters cover the whole 0.5 s shot. As the main clip was never started, nothing is left
    // playing.
    Quarters(2);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->PlayOneShot(shot.get());
    EXPECT_EQ(AudioDevice::Instance().ActiveVoiceCount(), 2);
    // The shot ends at 0.5 s and gives back its voice, while the 2 s music still has 1.5 s to run.
    Quarters(2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(AudioDevice::Instance().ActiveVoiceCount(), 1);
}

// Each refused clip breaks one rule. The six samples divide evenly by three channels, so that case
// fails on the channel count alone, and three samples cannot fill whole stereo frames. In the
// accepted clip, four floats over two channels give Samples() of 2, so it counts per channel.
TEST(AudioClipTest, AClipWithBadChannelsRateOrSamplesIsRefused) {
    EXPECT_THROW(AudioClip::Create("None", std::vector<float>(4), 0, 8000), ArgumentException);
    EXPECT_THROW(AudioClip::Create("Many", std::vector<float>(6), 3, 8000), ArgumentException);
    EXPECT_THROW(AudioClip::Create("Still", std::vector<float>(4), 1, 0), ArgumentException);
    EXPECT_THROW(AudioClip::Create("Odd", std::vector<float>(3), 2, 8000), ArgumentException);
    EXPECT_EQ(AudioClip::Create("Fine", std::vector<float>(4), 2, 8000)->Samples(), 2);
}

// The real device's mixing, driven directly: CI only has the silent device.
TEST(AudioMixerTest, MixesResamplesAndReportsTheEnd) {
    // The argument is the output rate, kept tiny so that every output frame can be worked out by
    // hand.
    AudioMixer mixer(8);
    const std::vector<float> mono = {0.0f, 1.0f, 0.5f, 0.5f};
    const std::vector<float> stereo = {0.2f, -0.2f, 0.4f, -0.4f};
    MixerCommand start;
    start.kind = MixerCommand::Kind::Start;
    start.slot = 0;
    start.generation = 7;
    // The command carries a raw pointer, so the vectors must outlive every Render that may read
    // them.
    start.samples = mono.data();
    start.frames = 4;
    start.channels = 1;
    start.frequency = 4;  // half the output rate: two output frames per clip frame
    start.volume = 0.5f;
    ASSERT_TRUE(mixer.Push(start));
    MixerCommand second = start;
    second.slot = 1;
    second.generation = 3;
    second.samples = stereo.data();
    second.frames = 2;
    second.channels = 2;
    second.frequency = 8;
    second.volume = 1.0f;
    ASSERT_TRUE(mixer.Push(second));

    // The buffer holds interleaved left and right values. Filling it with 9 shows that Render
    // overwrites what was there, including the last two frames, where both voices have ended and
    // silence is expected.
    std::vector<float> out(2 * 10, 9.0f);
    mixer.Render(out.data(), 10);
    // The mono voice advances half a clip frame per output frame and interpolates: 0, 0.5, 1,
    // 0.75, then 0.5 four times, the last sample being held at position 3.5. Volume 0.5 halves
    // these, and the voice feeds both sides. The stereo voice adds its two frames at full volume,
    // so frame 1 is 0.25 + 0.4 = 0.65 on the left and 0.25 - 0.4 = -0.15 on the right.
    const std::vector<float> left = {0.2f,  0.65f, 0.5f,  0.375f, 0.25f,
                                     0.25f, 0.25f, 0.25f, 0.0f,   0.0f};
    const std::vector<float> right = {-0.2f, -0.15f, 0.5f,  0.375f, 0.25f,
                                      0.25f, 0.25f,  0.25f, 0.0f,   0.0f};
    for (std::size_t f = 0; f < 10; ++f) {
        EXPECT_NEAR(out[2 * f], left[f], 1e-6f) << "left, frame " << f;
        EXPECT_NEAR(out[2 * f + 1], right[f], 1e-6f) << "right, frame " << f;
    }
    // The generation tells which start on a slot has ended, so a slot can be reused without
    // mistaking an old ending for a new one.
    EXPECT_EQ(mixer.EndedGeneration(0), 7u);
    EXPECT_EQ(mixer.EndedGeneration(1), 3u);

    start.loop = true;
    start.generation = 8;
    // Slot 0 is reused under generation 8. Ten output frames advance the voice by 5 clip frames,
    // which wraps in the 4-frame clip to position 1. Muting the master volume must not stop that
    // advance.
    ASSERT_TRUE(mixer.Push(start));
    mixer.SetMasterVolume(0.0f);
    mixer.Render(out.data(), 10);
    EXPECT_EQ(mixer.EndedGeneration(0), 7u) << "a looping voice goes on";
    EXPECT_DOUBLE_EQ(mixer.Position(0, 8), 1.0);
    EXPECT_EQ(out[0], 0.0f);
}

// WAV files: the encodings the reader accepts, written byte by byte.
struct WavCase {
    const char* name;
    std::uint16_t tag;
    std::uint16_t bits;
    std::uint16_t channels;
    bool extensible;
};

// Appends the low bytes first, as WAV requires: 0xFFFE in two bytes becomes FE FF. Higher bytes
// are dropped, which is how a sign-extended negative sample shrinks to its own width.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Builds a complete file around the samples. Tag 3 stores raw floats; otherwise the bit depth
// picks the integer form. Integer samples must lie in -1 up to but not including 1, as +1 would
// scale to one past the largest value.
std::vector<std::uint8_t> EncodeWav(const WavCase& c, const std::vector<float>& samples, int rate) {
    std::vector<std::uint8_t> data;
    for (float s : samples) {
        if (c.tag == 3) {
            std::uint32_t bitsOf;
            std::memcpy(&bitsOf, &s, 4);
            Put(data, bitsOf, 4);
        } else if (c.bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: -1 becomes 0 and 0.5 becomes
            // 192.
            Put(data, static_cast<std::uint8_t>(s * 128.0f + 128.0f), 1);
        } else {
            // Wider samples are signed. At 16 bits the scale is 32768, so 0.5 becomes 16384 and -1
            // becomes -32768.
            const double scale = static_cast<double>(1ull << (c.bits - 1));
            Put(data, static_cast<std::uint64_t>(static_cast<std::int64_t>(s * scale)), c.bits / 8);
        }
    }
    const std::uint16_t block = static_cast<std::uint16_t>(c.channels * c.bits / 8);
    std::vector<std::uint8_t> fmt;
    Put(fmt, c.extensible ? 0xFFFE : c.tag, 2);
    Put(fmt, c.channels, 2);
    Put(fmt, static_cast<std::uint32_t>(rate), 4);
    Put(fmt, static_cast<std::uint32_t>(rate) * block, 4);
    Put(fmt, block, 2);
    Put(fmt, c.bits, 2);
    if (c.extensible) {
        // The 22 counts the extension bytes that follow: 2 for the valid bits, 4 for the speaker
        // mask and 16 for the sub-format, which begins with the real tag.
        Put(fmt, 22, 2);
        Put(fmt, c.bits, 2);
        Put(fmt, 0, 4);
        Put(fmt, c.tag, 2);
        const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), guidTail, guidTail + 14);
    }
    std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // An odd-sized chunk the reader must skip, padding byte included.
    const std::uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    file.insert(file.end(), list, list + sizeof list);
    file.insert(file.end(), {'f', 'm', 't', ' '});
    Put(file, fmt.size(), 4);
    file.insert(file.end(), fmt.begin(), fmt.end());
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    Put(file, data.size(), 4);
    file.insert(file.end(), data.begin(), data.end());
    // The RIFF size leaves out its own 8-byte header. It is known only once all chunks are in
    // place, so the four zero bytes written earlier are filled in here.
    const std::size_t riffSize = file.size() - 8;
    for (int i = 0; i < 4; ++i) {
        file[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riffSize >> (8 * i));
    }
    return file;
}

// Gives each test a directory of its own. The process id and test name in the path keep tests that
// run in parallel from deleting each other's files.
class WavTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("wav-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller opens the returned path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    fs::path dir;
};

TEST_F(WavTest, LoadsEveryAcceptedEncoding) {
    // Six values split evenly into mono or stereo frames, and all stay below 1, as the integer
    // encodings need.
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 0.25f, -1.0f, 0.75f};
    const WavCase cases[] = {
        {"pcm8-mono", 1, 8, 1, false},     {"pcm16-stereo", 1, 16, 2, false},
        {"pcm24-mono", 1, 24, 1, false},   {"pcm32-stereo", 1, 32, 2, false},
        {"float-stereo", 3, 32, 2, false}, {"ext16-mono", 1, 16, 1, true},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            WriteFile(std::string(c.name) + ".wav", EncodeWav(c, samples, 11025));
        const auto clip = AudioClip::LoadWav(path);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), 11025);
        // Fatal on purpose: the loop below indexes the clip's data and must not run past a shorter
        // clip.
        ASSERT_EQ(clip->Samples(), static_cast<int>(samples.size()) / c.channels);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The tolerance is one step of the coarsest encoding, 8 bits.
            EXPECT_NEAR(clip->Data()[i], samples[i], 1.0f / 128.0f) << "sample " << i;
        }
    }
}

TEST_F(WavTest, ABrokenFileFailsWithItsNameAndTheProblem) {
    const std::vector<std::uint8_t> good =
        EncodeWav({"good", 1, 16, 1, false}, {0.1f, 0.2f, 0.3f}, 8000);
    // Six samples make one whole frame, leaving the channel count as the only thing to object to.
    std::vector<std::uint8_t> sixChannels =
        EncodeWav({"six", 1, 16, 6, false}, std::vector<float>(6, 0.0f), 8000);
    // Drops the last 16-bit sample while the data chunk's header still promises all three.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 2);
    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"not-riff.wav", notRiff, "not a WAV file"},
        {"cut.wav", cut, "data chunk is cut short"},
        {"six.wav", sixChannels, "6 channels"},
        {"header-only.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "no fmt chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = WriteFile(c.file, c.bytes);
        try {
            AudioClip::LoadWav(path);
            ADD_FAILURE() << "loaded a broken file";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
    const std::string missing = (dir / "missing.wav").string();
    // The inner catch checks the message, then rethrows so that EXPECT_THROW can check the type as
    // well.
    EXPECT_THROW(
        {
            try {
                AudioClip::LoadWav(missing);
            } catch (const AssetError& e) {
                EXPECT_NE(std::string(e.what()).find(missing + ": cannot open"), std::string::npos)
                    << e.what();
                throw;
            }
        },
        AssetError);
}

}  // namespace
}  // namespace engine
