#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CodeBase/Data/Static/Configs/Enemies/EnemyConfig.h"
#include "CodeBase/Data/Static/Configs/Enemies/EnemyWaveCyclesSettings.h"
#include "CodeBase/Logic/General/Providers/Configs/Enemies/EnemyConfigProvider.h"
#include "CodeBase/Logic/General/Providers/Configs/Enemies/EnemyWaveCyclesSettingsProvider.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "support/TestAddressableService.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

TEST(EnemyConfigProviderTest, EachKindLoadsItsConfigurationByItsKey) {
    engine::Engine engine;
    auto assets = std::make_shared<TestAddressableService>();
    EnemyConfigProvider provider(assets);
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
        root = std::filesystem::temp_directory_path() /
               ("combat-config-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root);
        engine::AssetCatalogue::Instance().SetContentRoot(root);
    }
    ~EnemyConfigFileTest() override { std::filesystem::remove_all(root); }

    template <class T = EnemyConfig>
    engine::AssetHandle Load(const std::string& text) {
        const std::string type(engine::SimpleTypeName<T>());
        std::ofstream(root / (type + ".json")) << text;
        engine::AssetCatalogue::Instance().AddEntry({type, "guid-" + type, type, type + ".json"});
        engine::AssetHandle handle = engine::AssetCatalogue::Instance().LoadAssetAsync<T>(type);
        engine.Tick(0.02);
        return handle;
    }

    engine::Engine engine;
    std::filesystem::path root;
};

TEST_F(EnemyConfigFileTest, TheCatalogueReadsAnEnemyConfigurationByItsTypeName) {
    engine::AssetHandle handle = Load(R"({"type": "EnemyConfig", "_health": 3,
        "_templateReference": {"guid": "guid-skeleton"}, "_behaviorTreeReference": {"guid": "guid-tree"}})");
    auto* config = handle.ResultAs<EnemyConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Health(), 3);
    EXPECT_EQ(config->TemplateReference().AssetGUID(), "guid-skeleton");
    EXPECT_EQ(config->BehaviorTreeReference().AssetGUID(), "guid-tree");
}

TEST_F(EnemyConfigFileTest, AHealthBelowOneFailsTheLoadNamingTheFileAndTheField) {
    engine::AssetHandle handle = Load(R"({"type": "EnemyConfig", "_health": 0})");
    EXPECT_EQ(handle.Result(), nullptr);
    ASSERT_TRUE(handle.Error());
    try {
        std::rethrow_exception(handle.Error());
    } catch (const engine::AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("EnemyConfig.json"), std::string::npos) << message;
        EXPECT_NE(message.find("_health"), std::string::npos) << message;
        EXPECT_NE(message.find("at least 1"), std::string::npos) << message;
    }
}

TEST_F(EnemyConfigFileTest, TheWaveCyclesSettingsListTheirCyclesAndTheirProviderLoadsNothing) {
    engine::AssetHandle handle = Load<EnemyWaveCyclesSettings>(
        R"({"type": "EnemyWaveCyclesSettings", "_cycles": [{"Id": "A"}, {"Id": "B"}]})");
    auto* settings = handle.ResultAs<EnemyWaveCyclesSettings>();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->Cycles().size(), 2u);
    EXPECT_EQ(settings->Cycles()[1].Id, "B");
    EXPECT_TRUE(settings->Cycles()[1].Waves.empty());

    auto assets = std::make_shared<TestAddressableService>();
    EnemyWaveCyclesSettingsProvider provider(assets);
    engine.Tick(0.02);
    engine.Tick(0.02);
    EXPECT_TRUE(assets->Requests().empty());
}

}  // namespace
}  // namespace CodeBase
