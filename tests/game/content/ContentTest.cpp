// Every asset the game ships loads without an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Engine.h"

namespace {

// Loads the assets one after another through the catalogue's blocking call. The engine is created
// first and stays alive for the whole test.
TEST(Content, EveryCatalogueEntryLoads) {
    engine::Engine engine;
    auto& catalogue = engine::AssetCatalogue::Instance();
    const std::filesystem::path root = std::filesystem::path(BONEFALL_SOURCE_DIR) / "content";
    ASSERT_NO_THROW(catalogue.LoadCatalogue(root));

    int loaded = 0;
    for (const engine::CatalogueEntry* entry : catalogue.Entries()) {
        // The try block sits inside the loop so that one broken asset is recorded as a failure
        // with its key and the remaining entries are still loaded.
        try {
            EXPECT_NE(catalogue.LoadNow(entry->key), nullptr) << entry->key;
            ++loaded;
        } catch (const engine::AssetError& error) {
            ADD_FAILURE() << entry->key << ": " << error.what();
        }
    }
    SUCCEED() << loaded << " assets";
}

}  // namespace

#include <fstream>
#include <functional>
#include <set>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "CodeBase/Data/Static/Configs/Audio/AudioSettings.h"
#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Data/Static/Configs/Enemies/EnemyConfig.h"
#include "CodeBase/Data/Static/Configs/Enemies/EnemyWaveCyclesSettings.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic/General/Services/Assets/AddressableService.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace {

// A file that cannot be opened reads as empty input, for which parse throws. The calling test then
// fails instead of silently checking nothing.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Trees play animator states and set parameters by name; a name no controller knows would only
// warn at run time, so the content is checked here.
TEST(Content, EveryAnimationNameOfTheTreesIsKnownToAController) {
    // First pass: gather the state and parameter names of the controllers. Second pass: look up
    // the names the tree nodes use. The names of all controllers share one set, so a name passes
    // when any one controller has it.
    const std::filesystem::path root = std::filesystem::path(BONEFALL_SOURCE_DIR) / "content";
    std::set<std::string> states;
    std::set<std::string> parameters;
    for (const auto& file : std::filesystem::directory_iterator(root / "controllers")) {
        const nlohmann::json controller = ReadJson(file.path());
        // A controller without a "states" or "parameters" array falls back to an empty one and
        // adds no names.
        for (const auto& state : controller.value("states", nlohmann::json::array())) {
            states.insert(state.value("name", ""));
        }
        for (const auto& parameter : controller.value("parameters", nlohmann::json::array())) {
            parameters.insert(parameter.value("name", ""));
        }
    }
    for (const auto& file : std::filesystem::directory_iterator(root / "trees")) {
        const nlohmann::json tree = ReadJson(file.path());
        for (const auto& node : tree.value("nodes", nlohmann::json::array())) {
            // Nodes that play no animation lack this field and are skipped. A field that is
            // present must hold a string, or get throws and the test fails.
            if (node.contains("_animationName")) {
                EXPECT_TRUE(states.count(node["_animationName"].get<std::string>()))
                    << file.path().filename() << ": no controller has the state " << node["_animationName"];
            }
            // Both fields are looked up in the same set, because a trigger is listed among a
            // controller's parameters like any other.
            for (const char* key : {"_triggerName", "_parameterName"}) {
                if (node.contains(key)) {
                    EXPECT_TRUE(parameters.count(node[key].get<std::string>()))
                        << file.path().filename() << ": no controller has the parameter " << node[key];
                }
            }
        }
    }
}

// A load through the game's asset service: true when it gives an asset of type T.
using Load = std::function<engine::Task<bool>(const char* key)>;
// Wraps the typed LoadAsync<T> in a signature without T, so that loads of different asset types
// can stand in one table.
template <class T>
Load LoadAs(CodeBase::AddressableService& assets) {
    // The closure keeps a reference to the service, which must outlive it. The lambda is also a
    // coroutine: its captures live in the closure and not in the coroutine frame, so the Load
    // object itself must exist until the returned task has finished.
    return [&assets](const char* key) -> engine::Task<bool> {
        // co_await binds tighter than !=, so the loaded asset is what gets compared with nullptr.
        // A null result gives false, while an exception makes the task faulted.
        co_return co_await assets.LoadAsync<T>(key) != nullptr;
    };
}

// Every key the game asks the asset service for is in the shipped catalogue and loads, through
// that service, as the type the game asks for.
TEST(Content, EveryAddressableConstantLoadsAsItsType) {
    using CodeBase::AddressableConstants;
    engine::Engine engine;
    ASSERT_NO_THROW(engine::AssetCatalogue::Instance().LoadCatalogue(
        std::filesystem::path(BONEFALL_SOURCE_DIR) / "content"));
    CodeBase::AddressableService assets;

    // Most keys are scene objects or enemy configs, so these two loads are made once and copied
    // into the table.
    const Load objectTemplate = LoadAs<engine::SceneObject>(assets);
    const Load enemyConfig = LoadAs<CodeBase::EnemyConfig>(assets);
    // The table owns its Load objects and lives to the end of the test, which keeps the closures
    // valid while their tasks run.
    const std::pair<const char*, Load> keys[] = {
        {AddressableConstants::Hero, objectTemplate},
        {AddressableConstants::Level, objectTemplate},
        {AddressableConstants::AudioSource, objectTemplate},
        {AddressableConstants::HeroStrafeZone, objectTemplate},
        {AddressableConstants::HeroAttackZone, objectTemplate},
        {AddressableConstants::Slash_v1, objectTemplate},
        {AddressableConstants::Slash_v2, objectTemplate},
        {AddressableConstants::Skeleton_v1_config, enemyConfig},
        {AddressableConstants::Skeleton_v2_config, enemyConfig},
        {AddressableConstants::Skeleton_v3_config, enemyConfig},
        {AddressableConstants::Skeleton_v4_config, enemyConfig},
        {AddressableConstants::Skeleton_v5_config, enemyConfig},
        {AddressableConstants::Skeleton_v6_config, enemyConfig},
        {AddressableConstants::DisembarkEffect, objectTemplate},
        {AddressableConstants::EnemySpawnEffect, objectTemplate},
        {AddressableConstants::EnemyAttackRangeEffect, objectTemplate},
        {AddressableConstants::SkeletonKingJumpAttackEffect, objectTemplate},
        {AddressableConstants::SkeletonKingJumpEffect, objectTemplate},
        {AddressableConstants::EnemyMeleeAttackNotificationEffect, objectTemplate},
        {AddressableConstants::EnemyLeapAttackNotificationEffect, objectTemplate},
        {AddressableConstants::StartWindow, objectTemplate},
        {AddressableConstants::HUDWindow, objectTemplate},
        {AddressableConstants::VictoryWindow, objectTemplate},
        {AddressableConstants::DefeatWindow, objectTemplate},
        {AddressableConstants::HeroHealthSlot, objectTemplate},
        {AddressableConstants::WaveElement, objectTemplate},
        {AddressableConstants::StaminaElement, objectTemplate},
        {AddressableConstants::HeroBehaviorTree, LoadAs<CodeBase::BehaviorTreeAsset>(assets)},
        {AddressableConstants::EnemyWaveCyclesSettings,
         LoadAs<CodeBase::EnemyWaveCyclesSettings>(assets)},
        {AddressableConstants::AudioSettings, LoadAs<CodeBase::AudioSettings>(assets)},
        {AddressableConstants::DamageVisualizationMaterial, LoadAs<engine::Material>(assets)},
    };
    for (const auto& [key, load] : keys) {
        // Checked apart from the load, so that a key absent from the catalogue is told from an
        // asset that fails to load.
        EXPECT_NE(engine::AssetCatalogue::Instance().Find(key), nullptr)
            << key << " is not in the catalogue";
        engine::Task<bool> loaded = load(key);
        // A load gets at most five frames to finish, and the loop ends early once it has. A task
        // already complete on return needs no tick.
        for (int frame = 0; frame < 5 && !loaded.IsCompleted(); ++frame) {
            engine.Tick(1.0 / 60.0);
        }
        // The checks below need a finished task, so an unfinished one ends the whole test here.
        // The other failures in this loop let it go on to the next key.
        ASSERT_TRUE(loaded.IsCompleted()) << key;
        if (loaded.IsFaulted()) {
            try {
                // Called for the exception it rethrows, whose text goes into the failure message.
                loaded.Result();
            } catch (const std::exception& error) {
                ADD_FAILURE() << key << ": " << error.what();
            }
        } else {
            EXPECT_TRUE(loaded.Result()) << key << " loads as another type";
        }
    }
}

// A string of a shipped file that holds a NUL byte is quoted whole in its error, and so in the
// log: the NUL is shown escaped instead of ending the message there.
TEST(Content, AStringHoldingANulByteIsQuotedWholeInItsError) {
    using namespace std::string_literals;
    const std::filesystem::path shipped = std::filesystem::path(BONEFALL_SOURCE_DIR) / "content";
    const std::string file = "templates/ui/StartWindow.json";
    // Each case edits one string of the shipped template and names the text that the error must
    // then contain. An edit is offered every component and changes just the one it recognises.
    const struct {
        const char* what;
        std::function<void(nlohmann::json& component)> edit;  // changes one of the components
        std::string quoted;
    } cases[] = {
        {"a component type",
         [](nlohmann::json& component) {
             if (component["type"] == "Canvas") {
                 // The s suffix makes a std::string of 11 characters: 6, the NUL and 4 more. A
                 // plain literal would be cut at the NUL and leave the valid type "Canvas".
                 component["type"] = "Canvas\0Evil"s;
             }
         },
         R"(StartWindow.json: /components/0: unknown component type 'Canvas\u0000Evil')"},
        {"the path of an object that exists up to the NUL",
         [](nlohmann::json& component) {
             if (component.contains("_playButton")) {
                 // The part before the NUL names an existing object, so a lookup that stopped at
                 // the NUL would succeed and no error would appear.
                 component["_playButton"]["object"] = "PlayButton\0Evil"s;
             }
         },
         R"(no object at the path 'PlayButton\u0000Evil')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The process id keeps test runs side by side apart, and the case's index in the array, 0
        // or 1, keeps the cases apart.
        const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                           ("bonefall-content-nul-" + std::to_string(::getpid()) +
                                            "-" + std::to_string(&c - cases));
        std::filesystem::create_directories((root / file).parent_path());
        nlohmann::json edited = ReadJson(shipped / file);
        for (nlohmann::json& component : edited["components"]) {
            c.edit(component);
        }
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the load reads it. dump writes the NUL as an escape, which keeps the
        // JSON valid.
        std::ofstream(root / file) << edited.dump(2);

        engine::Engine engine;
        auto& catalogue = engine::AssetCatalogue::Instance();
        // The content root is the temporary directory and its one file is registered by hand, so
        // the shipped catalogue file is not needed there.
        catalogue.SetContentRoot(root);
        catalogue.AddEntry({"StartWindow", "guid-StartWindow", "Template", file});
        engine::AssetHandle handle = catalogue.LoadAssetAsync<engine::SceneObject>("StartWindow");
        engine.Tick(1.0 / 60.0);
        // Removed after the frame that carries out the load and before the first assertion, so a
        // failing case leaves no directory behind.
        std::filesystem::remove_all(root);
        // rethrow_exception must not be given a null pointer, so a load that unexpectedly
        // succeeded stops the test here.
        ASSERT_TRUE(handle.Error());
        // Opened after the load, so the count below covers what the Log::Exception call writes and
        // nothing logged earlier.
        engine::LogCapture log;
        try {
            std::rethrow_exception(handle.Error());
        } catch (const engine::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.quoted), std::string::npos) << error.what();
            engine::Log::Exception(error);
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Exception, c.quoted), 1);
    }
}

}  // namespace
