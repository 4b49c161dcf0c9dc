/*
 * Tests how enemy, audio and wave configurations are loaded, both through providers that ask an
 * asset service for a key and through the catalogue that reads JSON files. The file tests share a
 * fixture that writes JSON text into a directory of the test's own, lists it in the catalogue and
 * runs one frame, after which the returned handle holds either the asset or an error. Failures are
 * matched against part of the error message, so the file name, the JSON path and the wording are
 * all part of what is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "CodeBase/Data/Static/Configs/Audio/AudioSettings.h"
#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Data/Static/Configs/Enemies/EnemyConfig.h"
#include "CodeBase/Data/Static/Configs/Enemies/EnemyWaveCyclesSettings.h"
#include "CodeBase/Logic/General/Providers/Configs/Enemies/EnemyConfigProvider.h"
#include "CodeBase/Logic/General/Providers/Configs/Enemies/EnemyWaveCyclesSettingsProvider.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "support/TestAddressableService.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

TEST(EnemyConfigProviderTest, EachKindLoadsItsConfigurationByItsKey) {
    engine::Engine engine;
    auto assets = std::make_shared<TestAddressableService>();
    EnemyConfigProvider provider(assets);
    // The first five keys follow one numbered pattern and the last does not, so a key cannot be
    // built from the kind's number alone.
    const struct {
        EnemyType type;
        const char* key;
    } cases[] = {
        {EnemyType::Skeleton_v1, "Enemy_1_config"}, {EnemyType::Skeleton_v2, "Enemy_2_config"},
        {EnemyType::Skeleton_v3, "Enemy_3_config"}, {EnemyType::Skeleton_v4, "Enemy_4_config"},
        {EnemyType::Skeleton_v5, "Enemy_5_config"}, {EnemyType::Skeleton_v6, "Skeleton_v6_config"},
    };
    for (const auto& c : cases) {
        auto config = std::make_shared<EnemyConfig>();
        assets->Put(c.key, config);
        engine::Task<std::shared_ptr<EnemyConfig>> load = provider.GetConfigAsync(c.type);
        // The load has to be pending until the engine ticks and finished after a single frame.
        EXPECT_FALSE(load.IsCompleted());
        engine.Tick(0.02);
        ASSERT_TRUE(load.IsCompleted()) << c.key;
        EXPECT_EQ(load.Result(), config) << c.key;
        EXPECT_EQ(assets->Requests().back(), c.key);
    }
}

TEST(EnemyConfigProviderTest, AKindOutsideTheSixFailsWithAnOutOfRangeErrorAndLoadsNothing) {
    engine::Engine engine;
    auto assets = std::make_shared<TestAddressableService>();
    EnemyConfigProvider provider(assets);
    // Neither value names one of the six kinds, but a cast can still produce them, so the provider
    // has to check at run time. The error arrives through the returned task, which is already
    // faulted before any frame, and not as a throw from the call.
    for (const int value : {6, -1}) {
        engine::Task<std::shared_ptr<EnemyConfig>> load =
            provider.GetConfigAsync(static_cast<EnemyType>(value));
        ASSERT_TRUE(load.IsFaulted()) << value;
        try {
            load.Result();
            ADD_FAILURE() << "no error for " << value;
        } catch (const engine::ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "type");
            EXPECT_NE(
                std::string(error.what()).find("Actual value was " + std::to_string(value) + "."),
                std::string::npos)
                << error.what();
        }
    }
    EXPECT_TRUE(assets->Requests().empty());
}

class EnemyConfigFileTest : public ::testing::Test {
protected:
    EnemyConfigFileTest() {
        // The process id keeps test runs at the same time apart, and the test name keeps the tests
        // of one process apart, so no test reads or removes another's files.
        root = std::filesystem::temp_directory_path() /
               ("combat-config-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root);
        engine::AssetCatalogue::Instance().SetContentRoot(root);
    }
    ~EnemyConfigFileTest() override { std::filesystem::remove_all(root); }

    // Each load lists the file under a key of its own, so that a test can load several texts.
    template <class T = EnemyConfig>
    engine::AssetHandle Load(const std::string& text) {
        // The type name gives both the file name and the start of the key: the first EnemyConfig
        // load uses the key "EnemyConfig1", the GUID "guid-EnemyConfig1" and the file
        // "EnemyConfig.json". Later loads overwrite that file but get a new key.
        const std::string type(engine::SimpleTypeName<T>());
        const std::string key = type + std::to_string(++_loads);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the catalogue reads the file.
        std::ofstream(root / (type + ".json")) << text;
        engine::AssetCatalogue::Instance().AddEntry({key, "guid-" + key, type, type + ".json"});
        engine::AssetHandle handle = engine::AssetCatalogue::Instance().LoadAssetAsync<T>(key);
        // One frame finishes the load; callers read the result or the error from the handle
        // without ticking again.
        engine.Tick(0.02);
        return handle;
    }

    // Loads `text`, which must fail with an AssetError whose message holds `expected`.
    template <class T = EnemyConfig>
    void ExpectLoadFails(const std::string& text, const std::string& expected) {
        SCOPED_TRACE(text);
        engine::AssetHandle handle = Load<T>(text);
        EXPECT_EQ(handle.Result(), nullptr);
        // Rethrowing a null exception pointer is undefined, so the function must stop here when
        // there is no error. The assertion returns from this function only, so a caller's loop
        // still goes on to its next case.
        ASSERT_TRUE(handle.Error());
        try {
            // Rethrowing is the way to reach the message inside the pointer. An exception of
            // another type is not caught here and fails the test.
            std::rethrow_exception(handle.Error());
        } catch (const engine::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }

    // The assets that the configurations refer to (listed, never loaded here).
    void ListReferencedAssets() {
        engine::AssetCatalogue::Instance().AddEntry(
            {"Skeleton", "guid-skeleton", "Template", "Skeleton.json"});
        engine::AssetCatalogue::Instance().AddEntry(
            {"SkeletonTree", "guid-tree", "BehaviorTree", "SkeletonTree.json"});
    }

    engine::Engine engine;
    std::filesystem::path root;

private:
    // Counts the loads of one test; googletest builds a new fixture for each test, so it starts
    // again from 0.
    int _loads = 0;
};

TEST_F(EnemyConfigFileTest, TheCatalogueReadsAnEnemyConfigurationByItsTypeName) {
    ListReferencedAssets();
    // One reference is given by GUID and the other by key. Both must end up holding a GUID, so the
    // key "SkeletonTree" reads back as "guid-tree".
    engine::AssetHandle handle = Load(R"({"type": "EnemyConfig", "_health": 3,
        "_templateReference": {"guid": "guid-skeleton"}, "_behaviorTreeReference": {"key": "SkeletonTree"}})");
    auto* config = handle.ResultAs<EnemyConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Health(), 3);
    EXPECT_EQ(config->TemplateReference().AssetGUID(), "guid-skeleton");
    EXPECT_EQ(config->BehaviorTreeReference().AssetGUID(), "guid-tree");
}

TEST_F(EnemyConfigFileTest, ABadConfigurationFailsTheLoadNamingTheFileAndTheField) {
    ListReferencedAssets();
    // Valid references for the cases about health, so that the health value is the only thing
    // wrong in them.
    const std::string references =
        R"("_templateReference": {"guid": "guid-skeleton"}, "_behaviorTreeReference": {"guid": "guid-tree"})";
    // The value 4294967298 is 2^32 + 2, which would become a valid health of 2 if it were cut to
    // 32 bits, so the range has to be checked before narrowing. A reference written as a key is
    // still reported by its GUID: "SkeletonTree" shows up as 'guid-tree'.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"type": "EnemyConfig", "_health": 0, )" + references + "}",
         "EnemyConfig.json: /_health: expected a number of at least 1, found 0"},
        {R"({"type": "EnemyConfig", )" + references + "}",
         "EnemyConfig.json: /: \"_health\" is missing: EnemyConfig requires it"},
        {R"({"type": "EnemyConfig", "_health": 4294967298, )" + references + "}",
         "EnemyConfig.json: /_health: expected an integer from -2147483648 to 2147483647, found "
         "4294967298"},
        {R"({"type": "EnemyConfig", "_health": 2, "_behaviorTreeReference": {"guid": "guid-tree"}})",
         "EnemyConfig.json: /: \"_templateReference\" is missing"},
        {R"({"type": "EnemyConfig", "_health": 2, "_templateReference": {"guid": "guid-skeleton"},
             "_behaviorTreeReference": null})",
         "EnemyConfig.json: /_behaviorTreeReference: must be set, not null"},
        {R"({"type": "EnemyConfig", "_health": 2, "_templateReference": {"guid": "guid-nothing"},
             "_behaviorTreeReference": {"guid": "guid-tree"}})",
         "EnemyConfig.json: /_templateReference: no asset with the GUID 'guid-nothing' is listed "
         "in the catalogue"},
        // References to listed assets of another type.
        {R"({"type": "EnemyConfig", "_health": 2, "_templateReference": {"key": "SkeletonTree"},
             "_behaviorTreeReference": {"guid": "guid-tree"}})",
         "EnemyConfig.json: /_templateReference: the GUID 'guid-tree' names 'SkeletonTree', a "
         "BehaviorTree, not a Template"},
        {R"({"type": "EnemyConfig", "_health": 2, "_templateReference": {"guid": "guid-skeleton"},
             "_behaviorTreeReference": {"guid": "guid-skeleton"}})",
         "EnemyConfig.json: /_behaviorTreeReference: the GUID 'guid-skeleton' names 'Skeleton', a "
         "Template, not a BehaviorTree"},
    };
    for (const auto& [text, expected] : cases) {
        ExpectLoadFails(text, expected);
    }
}

// A data asset that no catalogue type names.
class Unlisted final : public engine::DataAsset {};

TEST_F(EnemyConfigFileTest, AReferenceToAnAssetMadeInCodeIsCheckedAgainstTheTypeOfTheAsset) {
    auto& catalogue = engine::AssetCatalogue::Instance();
    // These assets are added as objects, with no type name or file given, so the type in the
    // messages has to come from the object itself. Their key also serves as their GUID.
    catalogue.AddAsset("CodeSkeleton", std::shared_ptr<engine::SceneObject>(
                                           engine::SceneObject::CreateDetached("CodeSkeleton")));
    catalogue.AddAsset("CodeTree", std::make_shared<BehaviorTreeAsset>());
    catalogue.AddAsset("CodeCycles", std::make_shared<EnemyWaveCyclesSettings>());
    catalogue.AddAsset("CodeUnlisted", std::make_shared<Unlisted>());
    const auto config = [](const std::string& templateKey, const std::string& treeKey) {
        return R"({"type": "EnemyConfig", "_health": 2, "_templateReference": {"key": ")" +
               templateKey + R"("}, "_behaviorTreeReference": {"key": ")" + treeKey + R"("}})";
    };

    // The fitting pair comes first and shows that the text is otherwise valid, so the failures
    // below come from the types of the assets.
    engine::AssetHandle fits = Load(config("CodeSkeleton", "CodeTree"));
    ASSERT_NE(fits.ResultAs<EnemyConfig>(), nullptr);
    EXPECT_EQ(fits.ResultAs<EnemyConfig>()->BehaviorTreeReference().AssetGUID(), "CodeTree");

    const std::pair<std::string, std::string> cases[] = {
        {config("CodeTree", "CodeTree"),
         "EnemyConfig.json: /_templateReference: the GUID 'CodeTree' names 'CodeTree', a "
         "BehaviorTree made in code, not a Template"},
        {config("CodeSkeleton", "CodeSkeleton"),
         "EnemyConfig.json: /_behaviorTreeReference: the GUID 'CodeSkeleton' names "
         "'CodeSkeleton', a Template made in code, not a BehaviorTree"},
        {config("CodeCycles", "CodeTree"),
         "EnemyConfig.json: /_templateReference: the GUID 'CodeCycles' names 'CodeCycles', a "
         "EnemyWaveCyclesSettings made in code, not a Template"},
        {config("CodeSkeleton", "CodeUnlisted"),
         "EnemyConfig.json: /_behaviorTreeReference: the GUID 'CodeUnlisted' names "
         "'CodeUnlisted', an asset made in code of no catalogue type, not a BehaviorTree"},
    };
    for (const auto& [text, expected] : cases) {
        ExpectLoadFails(text, expected);
    }
}

TEST_F(EnemyConfigFileTest, AClipReferenceToAnAssetOfAnotherTypeFailsTheAudioSettingsLoad) {
    ListReferencedAssets();
    // No Hit.wav is written to the directory, yet the settings must load: a reference needs its
    // target to be listed, not read.
    engine::AssetCatalogue::Instance().AddEntry({"Hit", "guid-hit", "AudioClip", "Hit.wav"});
    // Only the music clip varies. The sound clip always fits, so an error must point into
    // `_musicConfigs`, where the 0 in the path is the clip's index in its list.
    const auto settings = [](const std::string& musicClip) {
        return R"({"type": "AudioSettings",
            "_soundConfigs": {"_clips": [{"_clipReference": {"key": "Hit"}, "_id": "hit"}]},
            "_musicConfigs": {"_clips": [{"_clipReference": {"key": ")" +
               musicClip + R"("}, "_id": "theme"}]}})";
    };
    engine::AssetHandle clips = Load<AudioSettings>(settings("Hit"));
    ASSERT_NE(clips.ResultAs<AudioSettings>(), nullptr);
    EXPECT_EQ(
        clips.ResultAs<AudioSettings>()->MusicConfigs().Clips()[0].ClipReference().AssetGUID(),
        "guid-hit");

    ExpectLoadFails<AudioSettings>(
        settings("Skeleton"),
        "AudioSettings.json: /_musicConfigs/_clips/0/_clipReference: the GUID 'guid-skeleton' "
        "names 'Skeleton', a Template, not a AudioClip");
}

TEST_F(EnemyConfigFileTest, TheWaveCyclesSettingsListTheirCyclesAndTheirProviderLoadsNothing) {
    engine::AssetHandle handle = Load<EnemyWaveCyclesSettings>(
        R"({"type": "EnemyWaveCyclesSettings", "_cycles": [{"Id": "A"}, {"Id": "B"}]})");
    auto* settings = handle.ResultAs<EnemyWaveCyclesSettings>();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->Cycles().size(), 2u);
    EXPECT_EQ(settings->Cycles()[1].Id, "B");
    // The text gives the cycles no waves, so a missing list must read as an empty one and not fail
    // the load.
    EXPECT_TRUE(settings->Cycles()[1].Waves.empty());

    auto assets = std::make_shared<TestAddressableService>();
    EnemyWaveCyclesSettingsProvider provider(assets);
    // Two frames give a request started by the constructor, or put off to a later frame, time to
    // show up in the service's list.
    engine.Tick(0.02);
    engine.Tick(0.02);
    EXPECT_TRUE(assets->Requests().empty());
}

}  // namespace
}  // namespace CodeBase
