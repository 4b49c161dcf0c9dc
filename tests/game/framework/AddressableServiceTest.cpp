/*
 * Checks how the asset service shares, caches and drops loads on top of the catalogue. Requests
 * start loads that finish during an engine tick, so the tests count pending loads right after a
 * request to see whether it began a new one, then tick and read the tasks. The fixture writes
 * small template files to a temporary folder and registers them with the catalogue, which is a
 * process-wide instance, while the service and the engine are new for each test. The folder has to
 * be chosen before the catalogue is reached through the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CodeBase/Logic/General/Services/Assets/AddressableService.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {
namespace {

using TemplatePtr = std::shared_ptr<engine::SceneObject>;

// A content folder of its own per test, fed to the catalogue entry by entry.
class AddressableServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name go into the path, so two tests of this fixture never write to the
        // same folder. This must come before the first catalogue() call, which hands the folder
        // on.
        root = std::filesystem::temp_directory_path() /
               (std::string("addressable-test-") + test->test_suite_name() + "-" + test->name());
        std::filesystem::create_directories(root / "templates");
        for (const char* name : {"Hero", "Level"}) {
            // The stream is a temporary, closed at the end of the statement, so the text is on
            // disk before a load can read it. For Hero the file holds {"name": "Hero"}.
            std::ofstream(root / "templates" / (std::string(name) + ".json"))
                << R"({"name": ")" << name << R"("})";
            catalogue().AddEntry({name, std::string("guid-") + name, "Template",
                                  std::string("templates/") + name + ".json"});
        }
        // The entry exists but its file is never written, so the key is found and the load itself
        // fails.
        catalogue().AddEntry({"Broken", "guid-Broken", "Template", "templates/Missing.json"});
        engine::SceneManager::Instance().RegisterScene("Main", [](engine::Scene&) {});
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Sets the content root on each access, so the shared catalogue points at this test's folder
    // and not at one left by an earlier test.
    engine::AssetCatalogue& catalogue() {
        auto& c = engine::AssetCatalogue::Instance();
        c.SetContentRoot(root);
        return c;
    }

    // Members are destroyed in reverse order: the service goes first and the engine last.
    engine::Engine engine;
    std::filesystem::path root;
    AddressableService service;
};

TEST_F(AddressableServiceTest, RequestsOfOneKeyShareOneLoadAndLaterOnesCompleteWithinTheCall) {
    engine::Task<TemplatePtr> first = service.LoadAsync<engine::SceneObject>("Hero");
    engine::Task<TemplatePtr> second = service.LoadAsync<engine::SceneObject>("Hero");
    // Two requests but one pending load: the second joined the first instead of starting its own.
    EXPECT_EQ(catalogue().PendingLoads(), 1);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    engine.Tick(0.02);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result()->Name(), "Hero");
    // Compares pointers: both callers hold the same object, not equal copies.
    EXPECT_EQ(second.Result(), first.Result());

    // A main-scene reload leaves the cache alone: the next request is a hit within the call.
    engine::SceneManager::Instance().LoadScene("Main");
    engine.Tick(0.02);
    engine::Task<TemplatePtr> afterReload = service.LoadAsync<engine::SceneObject>("Hero");
    // Nothing pending and a finished task with no further tick: the answer came from the cache.
    EXPECT_EQ(catalogue().PendingLoads(), 0);
    ASSERT_TRUE(afterReload.IsCompleted());
    EXPECT_EQ(afterReload.Result(), first.Result());

    // The cached asset asked for as another type gives nothing.
    engine::Task<std::shared_ptr<engine::DataAsset>> wrongType =
        service.LoadAsync<engine::DataAsset>("Hero");
    // A type mismatch is not an error: the task completes normally with null, so callers have to
    // test the pointer.
    ASSERT_TRUE(wrongType.IsCompleted());
    EXPECT_EQ(wrongType.Result(), nullptr);
}

TEST_F(AddressableServiceTest, AFailedKeyFailsItsWaitingRequestsThenGivesNothingWithoutRetrying) {
    engine::Task<TemplatePtr> first = service.LoadAsync<engine::SceneObject>("Broken");
    engine::Task<TemplatePtr> waiting = service.LoadAsync<engine::SceneObject>("Broken");
    engine.Tick(0.02);
    // Looping over pointers checks both tasks without copying them. The joined request must carry
    // the same failure as the one that started the load.
    for (const engine::Task<TemplatePtr>* task : {&first, &waiting}) {
        ASSERT_TRUE(task->IsFaulted());
        try {
            (void)task->Result();
            ADD_FAILURE() << "no error";
        } catch (const engine::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find("templates/Missing.json"), std::string::npos)
                << error.what();
        }
    }

    // The failure is remembered for the key. Requests made while the load was running see the
    // error; a later one completes at once with null and no fault.
    engine::Task<TemplatePtr> later = service.LoadAsync<engine::SceneObject>("Broken");
    EXPECT_EQ(catalogue().PendingLoads(), 0) << "the load is not tried again";
    ASSERT_TRUE(later.IsCompleted());
    EXPECT_FALSE(later.IsFaulted());
    EXPECT_EQ(later.Result(), nullptr);
}

TEST_F(AddressableServiceTest, ReferencesAreKeyedByTheirGuid) {
    service.LoadAsync<engine::SceneObject>("Hero").Forget();
    engine::Task<TemplatePtr> byReference =
        service.LoadAsync<engine::SceneObject>(engine::AssetReference("guid-Hero"));
    // Both name the same catalogue entry, yet the service files them under different strings,
    // "Hero" and "guid-Hero", so two loads run.
    EXPECT_EQ(catalogue().PendingLoads(), 2) << "a key and a reference do not share an entry";
    engine.Tick(0.02);
    engine::Task<TemplatePtr> byGuidKey = service.LoadAsync<engine::SceneObject>("guid-Hero");
    ASSERT_TRUE(byGuidKey.IsCompleted()) << "a key equal to the GUID shares the reference's entry";
    EXPECT_EQ(byGuidKey.Result(), byReference.Result());

    // The array form starts every load before waiting; a GUID listed twice is loaded once.
    engine::Task<std::vector<TemplatePtr>> all = service.LoadAsync(
        {engine::AssetReference("guid-Level"), engine::AssetReference("guid-Hero"),
         engine::AssetReference("guid-Level")});
    // Three references, one load: Hero's GUID is cached from above, and the second Level joins the
    // first.
    EXPECT_EQ(catalogue().PendingLoads(), 1);
    engine.Tick(0.02);
    ASSERT_TRUE(all.IsCompleted());
    const std::vector<TemplatePtr>& templates = all.Result();
    // The result keeps the length and order of the request, duplicates included: Level, Hero,
    // Level.
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(templates[0]->Name(), "Level");
    EXPECT_EQ(templates[1], byReference.Result());
    EXPECT_EQ(templates[2], templates[0]);
}

TEST_F(AddressableServiceTest, ReleaseDropsACachedKeyAndIgnoresAnUnknownOne) {
    service.ReleaseAsset("Hero");  // not cached: nothing happens
    service.LoadAsync<engine::SceneObject>("Hero").Forget();
    engine.Tick(0.02);
    // The tick above has finished the load, so this drops a cached asset and not a pending one.
    service.ReleaseAsset("Hero");
    engine::Task<TemplatePtr> again = service.LoadAsync<engine::SceneObject>("Hero");
    EXPECT_EQ(catalogue().PendingLoads(), 1) << "a released key loads anew";
    engine.Tick(0.02);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result()->Name(), "Hero");
}

}  // namespace
}  // namespace CodeBase
