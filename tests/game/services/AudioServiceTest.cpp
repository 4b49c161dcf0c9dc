/*
 * Checks how a sound id becomes a playing audio source: the provider finds the id's entry in the
 * settings asset, the service loads the clip that the entry refers to, and the factory makes a
 * source from a template. Most of it runs on an asset double filled with silent clips, which also
 * counts requests, so that sharing and failures can be seen. Tasks are started first and then
 * driven by ticking the engine. The last two tests use the shipped content and the dependency
 * container instead of the hand-built service.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Data/Static/Configs/Audio/AudioSettings.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic/General/Factories/Audio/AudioFactory.h"
#include "CodeBase/Logic/General/Providers/Configs/Audio/AudioSettingsProvider.h"
#include "CodeBase/Logic/General/Services/Assets/AddressableService.h"
#include "CodeBase/Logic/General/Services/Audio/AudioService.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/TestAddressableService.h"

namespace CodeBase {
namespace {

// The GUID doubles as the key under which the double stores the clip, so an entry resolves just
// when an asset was put under that same text.
nlohmann::json Entry(const std::string& id, const std::string& clip) {
    return {{"_clipReference", {{"guid", clip}}}, {"_id", id}, {"_volume", 0.5}};
}

// The entries are chosen for their edge cases: "hit" is both a sound and a music id, "twice"
// appears two times in one list, and "bad-clip" refers to a key without an asset.
std::shared_ptr<engine::Object> MakeSettings() {
    const nlohmann::json json = {
        {"type", "AudioSettings"},
        {"_soundConfigs",
         {{"_clips",
           {Entry("hit", "sound-hit"), Entry("twice", "sound-twice-1"),
            Entry("twice", "sound-twice-2"), Entry("bad-clip", "missing-clip")}}}},
        {"_musicConfigs", {{"_clips", {Entry("hit", "music-hit"), Entry("theme", "music-theme")}}}},
        {"_ambientConfigs", {{"_clips", {Entry("wind", "ambient-wind")}}}},
    };
    return engine::ReadDataAsset(json, "AudioSettings.json", nullptr).asset;
}

class AudioServiceTest : public ::testing::Test {
protected:
    // Runs before the first fixture, and so before its engine, is constructed. SDL's dummy driver
    // lets the tests run on a machine without a sound device.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // The provider and the service already exist when this body fills the assets. That works
    // because the settings are requested by the first lookup and not on construction.
    AudioServiceTest() {
        assets->Put("AudioSettings", MakeSettings());
        for (const char* guid : {"sound-hit", "sound-twice-1", "sound-twice-2", "music-hit",
                                 "music-theme", "ambient-wind"}) {
            // 8000 mono samples at 8000 per second are one second of silence, far longer than the
            // single ticks after which the tests expect a source to be playing still.
            clips[guid] = engine::AudioClip::Create(guid, std::vector<float>(8000, 0.0f), 1, 8000);
            assets->Put(guid, clips[guid]);
        }
        // Detached, so the template itself is not among the scene's roots that Sources() counts.
        std::shared_ptr<engine::SceneObject> prefab =
            engine::SceneObject::CreateDetached("Speaker");
        // With play on awake off, a source that is playing was started by the service.
        prefab->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        assets->Put("AudioSource", prefab);
    }

    // Gives a task at most 10 ticks, 0.2 seconds in total. It returns nothing because ASSERT_TRUE
    // needs a void function, and it does not touch the result, so a faulted task can be settled
    // too.
    template <class T>
    void Settle(const engine::Task<T>& task) {
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            engine.Tick(0.02);
        }
        ASSERT_TRUE(task.IsCompleted());
    }

    // For tasks expected to succeed: Result() throws the error of a faulted one, which fails the
    // test.
    template <class T>
    T Run(const engine::Task<T>& task) {
        Settle(task);
        return task.Result();
    }

    // Looks at the roots alone, in the scene's order. The pointers are borrowed from the scene.
    std::vector<engine::AudioSource*> Sources() const {
        std::vector<engine::AudioSource*> sources;
        for (const auto& root : engine::SceneManager::Instance().ActiveScene().RootObjects()) {
            if (auto* source = root->GetComponent<engine::AudioSource>()) {
                sources.push_back(source);
            }
        }
        return sources;
    }

    engine::Engine engine;
    // Assets by key; a GUID is the key its reference loads by.
    std::shared_ptr<TestAddressableService> assets = std::make_shared<TestAddressableService>();
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;  // by GUID
    // Members are initialised in the order of declaration: the provider needs assets, and the
    // service needs both, so this order has to stay.
    std::shared_ptr<AudioSettingsProvider> provider =
        std::make_shared<AudioSettingsProvider>(assets);
    AudioService service{provider, std::make_shared<AudioFactory>(assets), assets};
};

TEST_F(AudioServiceTest, LookupTakesSoundsThenMusicThenAmbientAndTheEarlierDuplicate) {
    // "hit" also exists as music and "twice" has a second entry, so these two cases settle the
    // order of the lists and of the entries within one.
    const std::pair<const char*, const char*> cases[] = {
        {"hit", "sound-hit"},
        {"twice", "sound-twice-1"},
        {"theme", "music-theme"},
        {"wind", "ambient-wind"},
    };
    for (const auto& [id, clip] : cases) {
        const AudioConfig config = Run(provider->GetAudioConfigAsync(id));
        EXPECT_EQ(config.Id(), id);
        EXPECT_EQ(config.ClipReference().AssetGUID(), clip) << id;
        EXPECT_FLOAT_EQ(config.Volume(), 0.5f);
    }
}

TEST_F(AudioServiceTest, LookupsShareOneSettingsLoad) {
    // Both lookups are made without a tick in between, so the second has to join the request of
    // the first.
    engine::Task<AudioConfig> first = provider->GetAudioConfigAsync("hit");
    engine::Task<AudioConfig> second = provider->GetAudioConfigAsync("wind");
    EXPECT_EQ(assets->RequestsOf("AudioSettings"), 1);
    // Finishing the second task before reading the first shows that each keeps its own answer,
    // whatever the order of reading.
    EXPECT_EQ(Run(second).Id(), "wind");
    EXPECT_EQ(Run(first).Id(), "hit");

    engine::Task<AudioConfig> later = provider->GetAudioConfigAsync("theme");
    EXPECT_TRUE(later.IsCompleted()) << "the loaded settings answer within the call";
    EXPECT_EQ(assets->RequestsOf("AudioSettings"), 1);
}

// The asset service keeps a failed load's handle and answers every later request for the key
// with nothing, so the settings are loaded once: a failed load fails every lookup, later ones
// too, with its error.
TEST_F(AudioServiceTest, AFailedSettingsLoadFailsEveryLookupWithoutLoadingAgain) {
    // Takes effect because no lookup has been made yet, so nothing has been loaded.
    assets->Remove("AudioSettings");
    engine::Task<AudioConfig> first = provider->GetAudioConfigAsync("hit");
    engine::Task<AudioConfig> second = provider->GetAudioConfigAsync("hit");
    engine.Tick(0.02);
    // The settings are available again from here on, so the later lookup can fail just because the
    // first result was kept.
    assets->Put("AudioSettings", MakeSettings());
    engine::Task<AudioConfig> later = provider->GetAudioConfigAsync("hit");
    EXPECT_TRUE(later.IsCompleted()) << "a later lookup fails within the call";
    for (engine::Task<AudioConfig>* task : {&first, &second, &later}) {
        ASSERT_TRUE(task->IsFaulted());
        try {
            task->Result();
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "no asset under key 'AudioSettings'");
        }
    }
    EXPECT_EQ(assets->RequestsOf("AudioSettings"), 1);
}

TEST_F(AudioServiceTest, SettingsOfAnotherTypeFailTheLookupClearly) {
    // A clip under the settings' key loads without trouble but has the wrong type, so the failure
    // comes from the type and not from a missing asset.
    assets->Put("AudioSettings", clips["sound-hit"]);
    engine::Task<AudioConfig> lookup = provider->GetAudioConfigAsync("hit");
    // Settled rather than run, because Result() has to throw inside the try block below.
    Settle(lookup);
    try {
        lookup.Result();
        FAIL() << "the lookup succeeded";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_NE(std::string(error.what()).find("AudioSettings"), std::string::npos)
            << error.what();
    }
}

TEST_F(AudioServiceTest, EachPlaySpawnsASourceOfItsOwnPlayingTheClip) {
    // Both plays are started before either is driven to its end, so they overlap while loading the
    // settings and the clip.
    engine::Task<> first = service.PlayAsync("hit");
    engine::Task<> second = service.PlayAsync("hit");
    Run(first);
    Run(second);

    const std::vector<engine::AudioSource*> sources = Sources();
    ASSERT_EQ(sources.size(), 2u);
    for (engine::AudioSource* source : sources) {
        // Compares the object itself, so a copy of the clip would not pass.
        EXPECT_EQ(source->Clip().Get(), clips["sound-hit"].get());
        EXPECT_TRUE(source->IsPlaying());
    }
    EXPECT_EQ(assets->RequestsOf("AudioSettings"), 1);

    // One id that is playing and one that is unknown: neither call throws or ends a source.
    service.Stop("hit");
    service.Stop("anything");
    engine.Tick(0.02);
    ASSERT_EQ(Sources().size(), 2u);
    for (engine::AudioSource* source : Sources()) {
        EXPECT_TRUE(source->IsPlaying()) << "Stop changes nothing";
    }
}

TEST_F(AudioServiceTest, AFailedPlaySpawnsNothingAndSaysWhy) {
    std::shared_ptr<engine::SceneObject> silent = engine::SceneObject::CreateDetached("Silent");
    struct Case {
        std::string id;
        bool sourceWithoutAudio;
        std::string message;
    };
    // Each case fails at another stage: finding the id, loading the clip, and making the source.
    const Case cases[] = {
        {"nope", false, "Not found audio nope"},
        {"bad-clip", false, "no asset under key 'missing-clip'"},
        {"hit", true, "has no AudioSource"},
    };
    for (const Case& c : cases) {
        // The replaced template stays in place for the cases that follow, so this one has to come
        // last.
        if (c.sourceWithoutAudio) {
            assets->Put("AudioSource", silent);
        }
        engine::Task<> play = service.PlayAsync(c.id);
        Settle(play);
        ASSERT_TRUE(play.IsFaulted()) << c.id;
        try {
            play.Result();
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            // The unknown id has an exact message and exception type; for the other two a part of
            // the text is enough.
            if (c.id == "nope") {
                EXPECT_NE(dynamic_cast<const engine::NotImplementedException*>(&error), nullptr);
                EXPECT_EQ(std::string(error.what()), c.message);
            }
        }
        // One more tick, so that a source appearing late would be seen as well.
        engine.Tick(0.02);
        EXPECT_TRUE(Sources().empty()) << c.id;
    }
}

// A clip reference that loads nothing (a load that failed before, or an asset of another type)
// gives the source the empty clip; it is played, which plays nothing, and the play succeeds.
TEST_F(AudioServiceTest, AClipReferenceThatLoadsNothingPlaysTheEmptyClip) {
    // The key now answers, but with a settings object where a clip is expected, so the reference
    // yields no clip and the load does not fail.
    assets->Put("missing-clip", MakeSettings());
    engine::LogCapture log;
    Run(service.PlayAsync("bad-clip"));
    ASSERT_EQ(Sources().size(), 1u);
    EXPECT_FALSE(Sources()[0]->Clip());
    EXPECT_FALSE(Sources()[0]->IsPlaying());
    // The warning proves that Play() was really called on the source with its empty clip.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Play() without a clip"), 1);
}

// The shipped settings, template and clips, through the catalogue: each id plays its clip.
TEST_F(AudioServiceTest, TheShippedAudioPlaysEachOfItsIds) {
    // The catalogue is loaded from the source tree before the first play, since the real asset
    // service is used here in place of the double.
    engine::AssetCatalogue::Instance().LoadCatalogue(std::filesystem::path(BONEFALL_SOURCE_DIR) /
                                                     "content");
    const auto shipped = std::make_shared<AddressableService>();
    AudioService audio{std::make_shared<AudioSettingsProvider>(shipped),
                       std::make_shared<AudioFactory>(shipped), shipped};
    for (const char* id : {"TestSound", "TestMusic", "TestAmbient"}) {
        Run(audio.PlayAsync(id));
        // The sources of earlier rounds stay in the scene, so the newest is the last root with a
        // source, and three remain at the end.
        const std::vector<engine::AudioSource*> sources = Sources();
        ASSERT_FALSE(sources.empty()) << id;
        EXPECT_EQ(sources.back()->Clip()->Name(), id);
        EXPECT_TRUE(sources.back()->IsPlaying()) << id;
    }
    EXPECT_EQ(Sources().size(), 3u);
}

TEST_F(AudioServiceTest, TheContainerMakesTheServiceWithItsProviderAndFactory) {
    const std::shared_ptr<engine::Container> container = engine::Container::Create();
    // The container gets the same double as the other tests, so the source it leads to can be
    // compared with the clips of the fixture.
    container->BindInstance<IAddressableService>(assets);
    container->Bind<AudioFactory>().To<IAudioFactory>().AsSingle();
    container->Bind<AudioSettingsProvider>().To<IAudioSettingsProvider>().AsSingle();
    // NonLazy asks for the service to be created without waiting for a Resolve, so its own
    // bindings have to be complete by Start().
    container->Bind<AudioService>().To<IAudioService>().AsSingle().NonLazy();
    container->Start();

    Run(container->Resolve<IAudioService>()->PlayAsync("wind"));
    ASSERT_EQ(Sources().size(), 1u);
    EXPECT_EQ(Sources()[0]->Clip().Get(), clips["ambient-wind"].get());
    // Disposed after the checks, while the engine and the assets of the fixture still exist.
    container->Dispose();
}

}  // namespace
}  // namespace CodeBase
