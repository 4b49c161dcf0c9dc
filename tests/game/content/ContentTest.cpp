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
