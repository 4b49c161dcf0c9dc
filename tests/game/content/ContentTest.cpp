// Every asset the game ships loads without an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Engine.h"

namespace {

TEST(Content, EveryCatalogueEntryLoads) {
    engine::Engine engine;
    auto& catalogue = engine::AssetCatalogue::Instance();
    const std::filesystem::path root = std::filesystem::path(BONEFALL_SOURCE_DIR) / "content";
    ASSERT_NO_THROW(catalogue.LoadCatalogue(root));

    int loaded = 0;
    for (const engine::CatalogueEntry* entry : catalogue.Entries()) {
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
#include <set>

#include <nlohmann/json.hpp>

namespace {

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Trees play animator states and set parameters by name; a name no controller knows would only
// warn at run time, so the content is checked here.
TEST(Content, EveryAnimationNameOfTheTreesIsKnownToAController) {
    const std::filesystem::path root = std::filesystem::path(BONEFALL_SOURCE_DIR) / "content";
    std::set<std::string> states;
    std::set<std::string> parameters;
    for (const auto& file : std::filesystem::directory_iterator(root / "controllers")) {
        const nlohmann::json controller = ReadJson(file.path());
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
            if (node.contains("_animationName")) {
                EXPECT_TRUE(states.count(node["_animationName"].get<std::string>()))
                    << file.path().filename() << ": no controller has the state " << node["_animationName"];
            }
            for (const char* key : {"_triggerName", "_parameterName"}) {
                if (node.contains(key)) {
                    EXPECT_TRUE(parameters.count(node[key].get<std::string>()))
                        << file.path().filename() << ": no controller has the parameter " << node[key];
                }
            }
        }
    }
}

}  // namespace
