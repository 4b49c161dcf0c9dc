/*
 * Drives the asset catalogue through real files in a temporary content folder and checks what
 * loads, when it completes and how it fails. The helper types stand in for game content: their
 * reflected fields are what the JSON texts fill, and their registrations let those texts name
 * them. In the fixture a test writes files, lists them as entries, asks for a load by key or GUID,
 * and then ticks the engine by hand, because an asynchronous first load finishes only in a later
 * frame. LoadNow covers the synchronous path, where a failure is thrown at the caller and not kept
 * in a handle. The error tests compare message fragments, so the wording, the JSON path and the
 * line and column numbers are part of what is held fixed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <utility>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/FrameAwaitable.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {
namespace {

enum class Kind { Small, Large };

// Offers one field of each sort the template reader has to fill: a number, an enumeration, a
// reference to another object's component, and a list of such references.
class Marker : public Component {
public:
    // The strings here are the keys a template must spell exactly; an unlisted key is an error and
    // is not skipped, as the "cuont" case shows.
    static void Reflect(TypeBuilder<Marker>& type) {
        type.Field("count", &Marker::count).Field("kind", &Marker::kind).Field("target", &Marker::target)
            .Field("points", &Marker::points);
    }
    int count = 0;
    Kind kind = Kind::Small;
    // Written in JSON as the path of an object, such as "Body/Head"; the reader turns it into that
    // object's Transform inside the same loaded template.
    Ref<Transform> target;
    std::vector<Ref<Transform>> points;
};

class Settings : public DataAsset {
public:
    // Only Health is required: leaving it out and writing null are both errors, each with its own
    // message. Template and Tint may be left out, and several cases below rely on that.
    static void Reflect(TypeBuilder<Settings>& type) {
        type.Field("Health", &Settings::Health, {.required = true})
            .Field("Template", &Settings::Template)
            .Field("Tint", &Settings::Tint);
    }
    // A 32-bit target matters to the range cases: 4294967298 is 2^32 + 2, which would become 2 if
    // it were cut down to fit, so the reader has to refuse it before converting.
    int Health = 0;
    AssetReference Template;
    Color Tint;
};

}  // namespace
}  // namespace engine

// Stands at global scope, between the two halves of the unnamed namespace, and so names the type
// in full. These two names are what a template may write for a Kind; "Huge" and the number 99
// match neither value and are refused.
ENGINE_ENUM_NAMES(engine::Kind, {{"Small", engine::Kind::Small}, {"Large", engine::Kind::Large}});

namespace engine {
namespace {
// Registration is what lets a template say "type": "Marker"; an unregistered name fails as 'Nope'
// does below, with an unknown component type.
ENGINE_REGISTER_COMPONENT(Marker)
ENGINE_REGISTER_DATA_ASSET(Settings)

// Names another template.
class Link : public Component {
public:
    static void Reflect(TypeBuilder<Link>& type) { type.Field("next", &Link::next); }
    // Filled from an "asset" key, so reading a template that holds a Link loads the next template
    // inside the current load. The chain tests build their depth from this.
    Ref<SceneObject> next;
};
ENGINE_REGISTER_COMPONENT(Link)

// Runs a callback from its Start.
class Starter : public Component {
public:
    static void Reflect(TypeBuilder<Starter>&) {}
    // Must be set before Start runs, since calling an empty std::function throws. The timing test
    // sets it right after AddComponent returns, and so depends on Start running later than that
    // call.
    std::function<void()> onStart;

protected:
    void Start() override { onStart(); }
};
ENGINE_REGISTER_COMPONENT(Starter)

class AssetCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together make the folder unique, so tests run in
        // parallel processes do not overwrite or delete each other's files.
        root_ = std::filesystem::temp_directory_path() /
                ("catalogue-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Takes a path relative to the content root and replaces what the file held, which lets a
    // table of cases reuse one file name.
    void Write(const std::string& file, const std::string& text) {
        // An output stream does not create folders, so without this a write to
        // "templates/Enemy.json" would silently produce nothing.
        std::filesystem::create_directories((root_ / file).parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so a
        // load on the next line reads the whole text.
        std::ofstream(root_ / file) << text;
    }
    // Lists a file without looking at it, so a test may list one that does not exist. The GUID is
    // derived from the key: "Enemy" gets "guid-Enemy", which later checks spell out.
    void Entry(const std::string& key, const std::string& type, const std::string& file) {
        catalogue().AddEntry(CatalogueEntry{key, "guid-" + key, type, file});
    }
    // Sets the content root on each access, so whichever helper a test calls first, the catalogue
    // already resolves files against this test's folder.
    AssetCatalogue& catalogue() {
        auto& c = AssetCatalogue::Instance();
        c.SetContentRoot(root_);
        return c;
    }

    // Ticked by hand: each Tick(0.02) is one frame, and a test decides exactly how many frames a
    // load is given.
    Engine engine;
    std::filesystem::path root_;
};

// Head lies two levels down and is inactive, so resolving "Body/Head" shows that path lookup
// reaches nested objects and inactive ones. Body's position differs from the origin so that a
// transform left unread would be noticed.
const char* kEnemy = R"({
  "name": "Enemy",
  "components": [{"type": "Marker", "count": 3, "kind": "Large", "target": {"object": "Body/Head"},
                  "points": [{"object": ""}, {"object": "Body"}]}],
  "children": [{"name": "Body", "transform": {"localPosition": [0, 1, 0]},
                "children": [{"name": "Head", "active": false}]}]
})";

TEST_F(AssetCatalogueTest, ALoadCompletesInTheNextFrameWithTheTemplate) {
    Write("templates/Enemy.json", kEnemy);
    Entry("Enemy", "Template", "templates/Enemy.json");
    AssetHandle handle = catalogue().LoadAssetAsync<SceneObject>("Enemy");
    EXPECT_FALSE(handle.IsDone()) << "never within the call";
    engine.Tick(0.02);
    ASSERT_TRUE(handle.IsDone());
    auto* root = handle.ResultAs<SceneObject>();
    ASSERT_NE(root, nullptr);
    auto* marker = root->GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->count, 3);
    EXPECT_EQ(marker->kind, Kind::Large);
    // The reference has to point into this very template, at the Transform of the object its path
    // names.
    EXPECT_EQ(marker->target.Get(), root->FindChild("Body/Head")->GetTransform());
    ASSERT_EQ(marker->points.size(), 2u);
    EXPECT_EQ(marker->points[0].Get(), root->GetTransform());
    EXPECT_FALSE(root->FindChild("Body/Head")->ActiveSelf());
    EXPECT_EQ(root->FindChild("Body")->GetTransform()->LocalPosition(), Vector3(0, 1, 0));

    // The same GUID gives the same object; loading by GUID works too.
    AssetHandle again = catalogue().LoadAssetAsync<SceneObject>("guid-Enemy");
    engine.Tick(0.02);
    EXPECT_EQ(again.Result(), handle.Result());
}

// Each case arranges for `start` to run once, in some frame, from one place of the frame loop.
// It may make the catalogue itself where the order of the facilities matters.
struct LoadStart {
    const char* where;
    std::function<void(Engine&, std::function<void()> start)> arrange;
};

// The callback is taken by value so that it lives in the coroutine's frame; the caller's copy may
// be gone by the time the yield resumes.
Task<> StartAfterAYield(std::function<void()> start) {
    co_await Yield();
    start();
}

// Every case starts the same load from a different point of the frame and expects it to complete
// exactly one frame later, whatever has or has not yet run in the starting frame.
TEST(AssetLoadTiming, AFirstLoadNeverCompletesInTheFrameThatStartsIt) {
    const LoadStart cases[] = {
        {"between frames", [](Engine&, std::function<void()> start) { start(); }},
        {"a scene build",
         [](Engine&, std::function<void()> start) {
             SceneManager::Instance().RegisterScene("Level", [start](Scene&) { start(); });
             SceneManager::Instance().LoadScene("Level");
         }},
        {"a fixed step",
         [](Engine& engine, std::function<void()> start) {
             // A hook runs again each time its slot comes round, so the flag kept in the mutable
             // lambda limits it to one start. The exchange sets the flag before start is called.
             engine.AddHook(FrameSlot::FixedStep, [start, done = false]() mutable {
                 if (!std::exchange(done, true)) {
                     start();
                 }
             });
         }},
        {"a component's start",
         [](Engine&, std::function<void()> start) {
             SceneObject::Create("Starter")->AddComponent<Starter>()->onStart = start;
         }},
        {"an earlier hook of the tasks slot",
         [](Engine& engine, std::function<void()> start) {
             // Added before this case asks for the scheduler or the catalogue, which is what puts
             // it ahead of them in the slot.
             engine.AddHook(FrameSlot::Tasks, [start, done = false]() mutable {
                 if (!std::exchange(done, true)) {
                     start();
                 }
             });
         }},
        {"a continuation, the scheduler made first",
         [](Engine& engine, std::function<void()> start) {
             // This case and the next differ only in which facility is made first. If the
             // scheduler's turn comes before the catalogue's, the catalogue meets a load begun
             // moments earlier in the same frame and must still leave it for the next one.
             engine.GetFacility<TaskScheduler>();
             engine.GetFacility<AssetCatalogue>();
             StartAfterAYield(start).Forget();
         }},
        {"a continuation, the catalogue made first",
         [](Engine& engine, std::function<void()> start) {
             engine.GetFacility<AssetCatalogue>();
             engine.GetFacility<TaskScheduler>();
             StartAfterAYield(start).Forget();
         }},
    };
    for (const LoadStart& c : cases) {
        SCOPED_TRACE(c.where);
        // A new engine for each case, so that neither the hooks nor the facility order of one case
        // carries over to the next.
        Engine engine;
        AssetHandle handle;
        int startedIn = -1;
        int completedIn = -1;
        c.arrange(engine, [&] {
            startedIn = engine.FrameCount();
            handle = AssetCatalogue::Instance().LoadAssetAsync<Settings>("Settings");
            handle.OnCompleted([&] { completedIn = engine.FrameCount(); });
        });
        // Comes after arrange on purpose: asking for the catalogue any earlier would make it first
        // and spoil the cases about order. Where start runs at once, the load is therefore
        // requested before its asset is added, and still has to succeed.
        engine.GetFacility<AssetCatalogue>().AddAsset("Settings", std::make_shared<Settings>());
        // Stops at the first completion; the bound of four frames turns a load that never
        // completes into a failed check and not an endless loop.
        for (int frame = 1; frame <= 4 && completedIn < 0; ++frame) {
            engine.Tick(0.02);
        }
        ASSERT_GE(startedIn, 0);
        // Equality catches both errors: a load started in frame 1 must report 2, so completing in
        // 1 is too early and in 3 too late.
        EXPECT_EQ(completedIn, startedIn + 1) << "started in frame " << startedIn;
        EXPECT_NE(handle.ResultAs<Settings>(), nullptr);
    }
}

// Once the load is done, neither a callback nor a wait needs another frame: the callback runs
// inside OnCompleted and the task comes back already completed.
TEST_F(AssetCatalogueTest, AFinishedLoadAnswersWithinTheCall) {
    catalogue().AddAsset("Settings", std::make_shared<Settings>());
    AssetHandle handle = catalogue().LoadAssetAsync<Settings>("Settings");
    engine.Tick(0.02);
    ASSERT_TRUE(handle.IsDone());
    bool called = false;
    handle.OnCompleted([&] { called = true; });
    EXPECT_TRUE(called);
    Task<std::shared_ptr<Object>> wait = handle.WaitAsync();
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.Result().get(), handle.Result());
}

// Both loads are due in the same tick, and A's first callback throws. The error must reach the
// engine's uncaught errors once, while A's second callback and the coroutine waiting on B still
// run.
TEST_F(AssetCatalogueTest, ACallbackThatThrowsIsLoggedAndTheOtherLoadsOfItsPassComplete) {
    catalogue().AddAsset("A", std::make_shared<Settings>());
    catalogue().AddAsset("B", std::make_shared<Settings>());
    int errors = 0;
    auto listening = engine.UncaughtErrors().Connect([&](const std::exception_ptr&, ErrorSource) { ++errors; });
    AssetHandle first = catalogue().LoadAssetAsync<Settings>("A");
    AssetHandle second = catalogue().LoadAssetAsync<Settings>("B");
    std::vector<std::string> heard;
    first.OnCompleted([&] {
        heard.push_back("A throws");
        throw std::runtime_error("a callback failed");
    });
    first.OnCompleted([&] { heard.push_back("A"); });
    bool waited = false;
    // The handle is a parameter and so is kept in the coroutine's frame across the wait. The flag
    // is a reference, so the local it names has to outlive the tick that resumes the coroutine.
    auto wait = [](AssetHandle h, bool& done) -> Task<> {
        co_await h.WaitAsync();
        done = true;
    };
    wait(second, waited).Forget();
    engine.Tick(0.02);
    EXPECT_EQ(heard, (std::vector<std::string>{"A throws", "A"}));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(second.IsDone());
    EXPECT_TRUE(waited) << "the wait on the other load of the pass goes on";
}

TEST_F(AssetCatalogueTest, AwaitingAFailedLoadRethrowsItsError) {
    // Listed, but its file is not written, so the load fails when it is carried out. The handle
    // keeps the error, and co_await throws it inside the coroutine.
    Entry("Missing", "Template", "templates/Missing.json");
    AssetHandle handle = catalogue().LoadAssetAsync<SceneObject>("Missing");
    std::string error;
    bool finished = false;
    auto wait = [](AssetHandle h, std::string& out, bool& done) -> Task<> {
        try {
            co_await h.WaitAsync();
        } catch (const AssetError& e) {
            out = e.what();
        }
        done = true;
    };
    wait(handle, error, finished).Forget();
    engine.Tick(0.02);
    EXPECT_TRUE(finished);
    EXPECT_NE(error.find("templates/Missing.json"), std::string::npos) << error;
    EXPECT_EQ(handle.Result(), nullptr);
}

// A template whose objects nest `depth` levels deep through "children".
std::string NestedTemplate(int depth) {
    // Depth 2 gives {"children": [{"children": [{}]}]}. Each step opens an object and an array, so
    // the text nests 2 * depth + 1 levels, counting the innermost empty object.
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += R"({"children": [)";
    }
    text += "{}";
    for (int i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text;
}

TEST_F(AssetCatalogueTest, BadTemplatesFailWithTheFileThePlaceAndTheProblem) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Columns count from 1 and point at the offending token: in the 1e400 case the number starts
    // at column 37. In the nesting case each step is 14 characters and two levels, so 128 steps
    // fill 256 levels in 1792 characters and the next brace, at column 1793, is refused. The count
    // 4294967297 is 2^32 + 1, which would pass for 1 if it were cut to 32 bits.
    const Case cases[] = {
        {"{\"name\": \"A\",\n  \"components\": [}", "Bad.json:2:"},
        {R"({"components": [{"type": "Nope"}]})", "/components/0: unknown component type 'Nope'"},
        {R"({"components": [{"type": "Marker", "cuont": 1}]})", "'cuont' is not a field of Marker"},
        {R"({"components": [{"type": "Marker", "count": "three"}]})", "/components/0/count: expected an integer"},
        {R"({"components": [{"type": "Marker", "kind": "Huge"}]})", "'Huge' is not a value of Kind"},
        {R"({"components": [{"type": "Marker", "target": {"object": "Nowhere"}}]})", "no object at the path 'Nowhere'"},
        {R"({"children": [{"name": "X", "colour": 1}]})", "/children/0: unknown key 'colour'"},
        {R"({"transform": {"localScale": [1, 2]}})", "/transform/localScale: expected [x, y, z]"},
        // Numbers: past a double's range, past the field's, past a float's; enumerations by number.
        {"{\"transform\": {\"localPosition\": [0, 1e400, 0]}}", "Bad.json:1:37: number overflow parsing '1e400'"},
        {R"({"components": [{"type": "Marker", "count": -1e999}]})", "Bad.json:1:45: number overflow parsing '-1e999'"},
        {R"({"components": [{"type": "Marker", "count": 4294967297}]})",
         "/components/0/count: expected an integer from -2147483648 to 2147483647, found 4294967297"},
        {R"({"components": [{"type": "Marker", "count": 1e73}]})", "/components/0/count: expected an integer from"},
        {R"({"components": [{"type": "Marker", "kind": 99}]})", "/components/0/kind: 99 is not a value of Kind"},
        {R"({"transform": {"localScale": [1, 1e39, 1]}})", "/transform/localScale/1: expected a finite number"},
        {R"({"components": [{"type": "NavigationAgent", "speed": -1}]})",
         "/components/0/speed: expected a number of at least 0, found -1"},
        {R"({"components": [{"type": "NavigationAgent", "radius": -0.5}]})", "/components/0/radius: expected a number of at least 0"},
        // Nesting: deep enough for any real template, refused past the limit before anything recurses.
        {NestedTemplate(20000), "Bad.json:1:1793: arrays and objects nest deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        Write("Bad.json", c.text);
        // The loop variable is a reference into the array, so the pointer difference is the case's
        // index. It gives each case its own key and GUID although they share one file name.
        const std::string key = std::string("Bad") + std::to_string(&c - cases);
        Entry(key, "Template", "Bad.json");
        AssetHandle handle = catalogue().LoadAssetAsync<SceneObject>(key);
        engine.Tick(0.02);
        ASSERT_TRUE(handle.IsDone());
        ASSERT_TRUE(handle.Error());
        try {
            // The handle holds only an exception pointer; rethrowing is the way to reach its type
            // and message, and the second catch reports an error of the wrong type.
            std::rethrow_exception(handle.Error());
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not an AssetError: " << e.what();
        }
    }
    // The limit leaves room for real templates.
    Write("Deep.json", NestedTemplate(100));
    // A depth of 100 nests 201 levels, under the limit of 256.
    Entry("Deep", "Template", "Deep.json");
    EXPECT_NE(catalogue().LoadNow("Deep"), nullptr);
}

TEST_F(AssetCatalogueTest, BadDataAssetsFailWithTheFileThePlaceAndTheProblem) {
    Write("templates/Enemy.json", kEnemy);
    Entry("Enemy", "Template", "templates/Enemy.json");
    struct Case {
        const char* text;
        const char* expected;
    };
    // A missing Health is reported at the root of the file, a null one at /Health. A reference
    // written as a plain string is looked up as a GUID, just like the "guid" form, so both fail
    // alike.
    const Case cases[] = {
        {R"({"type": "Settings"})", "Settings.json: /: \"Health\" is missing: Settings requires it"},
        {R"({"type": "Settings", "Health": null})", "Settings.json: /Health: must be set, not null"},
        {R"({"type": "Settings", "Health": 4294967298})", "/Health: expected an integer from -2147483648 to 2147483647"},
        {R"({"type": "Settings", "Health": 1, "Template": {"guid": "nowhere"}})",
         "/Template: no asset with the GUID 'nowhere' is listed in the catalogue"},
        {R"({"type": "Settings", "Health": 1, "Template": "nowhere"})", "/Template: no asset with the GUID 'nowhere'"},
        {R"({"type": "Settings", "Health": 1, "Tint": [1, 1e39, 0]})", "/Tint/1: expected a finite number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write("configs/Settings.json", c.text);
        const std::string key = std::string("Settings") + std::to_string(&c - cases);
        Entry(key, "Settings", "configs/Settings.json");
        try {
            // LoadNow throws the error itself, so the next line is reached only if the bad file
            // was accepted.
            catalogue().LoadNow(key);
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(AssetCatalogueTest, AnEntryThatNamesNoReadableFileSaysWhatItNamesWithoutTheDiskPath) {
    // The folder must exist for the first case to meet a directory; otherwise it would report that
    // there is no such file.
    std::filesystem::create_directories(root_ / "templates");
    Entry("Folder", "Template", "templates");
    Entry("Missing", "Template", "templates/Missing.json");
    Entry("MissingController", "AnimatorController", "controllers/Missing.json");
    const std::pair<const char*, const char*> cases[] = {
        {"Folder", "templates: is a directory, not a file"},
        {"Missing", "templates/Missing.json: there is no such file"},
        {"MissingController", "controllers/Missing.json: there is no such file"},
    };
    for (const auto& [key, expected] : cases) {
        try {
            catalogue().LoadNow(key);
            ADD_FAILURE() << key << " loaded";
        } catch (const AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(expected), std::string::npos) << message;
            // The message may name the file as the catalogue lists it but must not contain the
            // content root, which differs from one machine to another.
            EXPECT_EQ(message.find(root_.string()), std::string::npos) << "an absolute path: " << message;
        }
    }
}

TEST_F(AssetCatalogueTest, DataAssetsReadTheirFieldsAndAReferenceByKey) {
    Write("templates/Enemy.json", kEnemy);
    Entry("Enemy", "Template", "templates/Enemy.json");
    // The reference is given by key, and the check below expects the GUID it was resolved to. The
    // last two digits of the tint are its alpha: hexadecimal 80 is 128, hence 128 / 255.
    Write("configs/Settings.json", R"({"type": "Settings", "Health": 7, "Template": {"key": "Enemy"}, "Tint": "#FF000080"})");
    Entry("Settings", "Settings", "configs/Settings.json");
    AssetHandle handle = catalogue().LoadAssetAsync<Settings>("Settings");
    engine.Tick(0.02);
    auto* settings = handle.ResultAs<Settings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Health, 7);
    EXPECT_EQ(settings->Template.AssetGUID(), "guid-Enemy");
    EXPECT_NEAR(settings->Tint.a, 128.0f / 255.0f, 1e-6);

    // The asset is already loaded and sound; only the requested type is wrong. The type is thus
    // checked for each request, and a mismatch gives an error and a null result.
    AssetHandle wrongType = catalogue().LoadAssetAsync<SceneObject>("Settings");
    engine.Tick(0.02);
    EXPECT_TRUE(wrongType.Error());
    EXPECT_EQ(wrongType.Result(), nullptr);
}

TEST_F(AssetCatalogueTest, AChainOfNestedLoadsIsRefusedPastTheLimitBeforeTheNextFileIsRead) {
    constexpr int kLimit = AssetCatalogue::kMaxLoadChain;
    // Templates <prefix>1 to <prefix><count>, each with the component `naming` makes to name the
    // next, so that each load nests the next; the last names none.
    using Naming = std::function<std::string(const std::string& next)>;
    // For a count of 3, file 1 names 2, file 2 names 3, and file 3 has an empty component list,
    // which ends the chain.
    const auto chain = [this](const std::string& prefix, int count, const Naming& naming) {
        for (int i = 1; i <= count; ++i) {
            const std::string file = "templates/" + prefix + std::to_string(i) + ".json";
            Write(file, "{\"components\": [" +
                            (i < count ? naming(prefix + std::to_string(i + 1)) : std::string()) +
                            "]}");
            Entry(prefix + std::to_string(i), "Template", file);
        }
    };
    // Puts a template's key where a material belongs. The chain is expected to be refused before
    // that mismatch is reported, because the named asset is loaded first.
    const Naming material = [](const std::string& next) {
        return R"({"type": "MeshRenderer", "materials": [{"asset": ")" + next + R"("}]})";
    };
    const Naming link = [](const std::string& next) {
        return R"({"type": "Link", "next": {"asset": ")" + next + R"("}})";
    };
    // Each level wraps the message of the level below, so the text grows with the chain. The
    // checks look for its parts, and a failure prints only the beginning and the end.
    const auto refused = [this](const std::string& key, const std::vector<std::string>& parts) {
        try {
            catalogue().LoadNow(key);
            ADD_FAILURE() << key << " loaded";
        } catch (const AssetError& error) {
            const std::string message = error.what();
            for (const std::string& part : parts) {
                EXPECT_NE(message.find(part), std::string::npos)
                    << message.substr(0, 300) << " ... " << message.substr(message.size() - 600)
                    << "\nlacks: " << part;
            }
        }
    };
    const std::string limit = std::to_string(kLimit);
    const std::string over = std::to_string(kLimit + 1);

    // Each template's material names the next: far past the limit, where the stack would run out
    // long before the last file, the chain is refused at the file one too many.
    chain("Long", 3000, material);
    // The first part comes from the outermost load and the second from the innermost, showing that
    // the place is kept at both ends. The chain itself is shortened to its first three and last
    // three keys.
    refused(
        "Long1",
        {"templates/Long1.json: /components/0/materials/0: the asset 'Long2' cannot be loaded: ",
         "templates/Long" + limit + ".json: /components/0/materials/0: the asset 'Long" + over +
             "' cannot be loaded: templates/Long" + over + ".json: the asset 'Long" + over +
             "' would be the " + over +
             "th file of a chain of nested loads (Long1 -> Long2 -> Long3 -> ... -> Long" +
             std::to_string(kLimit - 1) + " -> Long" + limit + " -> Long" + over + "); more than " +
             limit + " are refused"});

    // One past the limit: refused before its file is read, or the broken file would say so.
    chain("Over", kLimit + 1, link);
    // Replaces the last file of the chain with text that cannot be parsed, so the error tells
    // whether that file was opened.
    Write("templates/Over" + over + ".json", "not JSON");
    refused("Over1", {"the asset 'Over" + over + "' would be the " + over + "th file of a chain"});
    // Starting one file later makes the same last file number kLimit of its chain, so now it is
    // read and its parse error appears. The limit counts from the asset asked for, not from the
    // file's number.
    refused("Over2",
            {"the asset 'Over" + over + "' cannot be loaded: templates/Over" + over + ".json:1:"});

    // The limit itself loads.
    chain("Full", kLimit, link);
    const std::shared_ptr<Object> full = catalogue().LoadNow("Full1");
    ASSERT_NE(full, nullptr);
    int files = 0;
    // Follows the Link references from file to file, counting each object visited. The last one
    // has no Link, which ends the walk, so the count equals the limit only if every reference was
    // filled.
    for (const SceneObject* at = static_cast<const SceneObject*>(full.get()); at != nullptr;
         ++files) {
        const Link* named = at->GetComponent<Link>();
        at = named != nullptr ? named->next.Get() : nullptr;
    }
    EXPECT_EQ(files, kLimit);
}

TEST_F(AssetCatalogueTest, TheCatalogueIsTheMainFileAndItsParts) {
    Write("catalogue.json", R"({"assets": [{"key": "A", "guid": "1", "type": "Template", "file": "a.json"}]})");
    Write("catalogue/ui.json", R"({"assets": [{"key": "B", "guid": "2", "type": "Template", "file": "b.json"}]})");
    catalogue().LoadCatalogue(root_);
    // Find takes a key or a GUID: A is looked up by key, and B, which comes from the part file, by
    // its GUID.
    EXPECT_NE(catalogue().Find("A"), nullptr);
    EXPECT_NE(catalogue().Find("2"), nullptr);
}

TEST_F(AssetCatalogueTest, BrokenCatalogueEntriesFailNamingTheFileAndTheEntry) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"key": "A", "guid": "1", "type": "Template", "file": "/etc/hostname"})",
         "catalogue.json: /assets/0/file: '/etc/hostname' is not inside the content folder"},
        {R"({"key": "A", "guid": "1", "type": "Template", "file": "../../a.json"})",
         "/assets/0/file: '../../a.json' is not inside the content folder"},
        {R"({"key": "A", "guid": "1", "type": "Template", "file": "templates/../../a.json"})", "is not inside the content folder"},
        {R"({"key": "A", "guid": 1e400, "type": "Template", "file": "a.json"})", "catalogue.json:1:34: number overflow"},
        // The system would open the name only up to the NUL: "Hero.json".
        {R"({"key": "A", "guid": "1", "type": "Template", "file": "Hero.json\u0000.bak"})",
         R"(/assets/0/file: "Hero.json\u0000.bak" holds a NUL byte, which no file name can)"},
    };
    for (const auto& [entry, expected] : cases) {
        SCOPED_TRACE(entry);
        Write("catalogue.json", "{\"assets\": [" + entry + "]}");
        try {
            catalogue().LoadCatalogue(root_);
            ADD_FAILURE() << "read";
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
        // The refused entry must not stay behind half registered, or the next case would begin
        // with A already listed.
        EXPECT_EQ(catalogue().Find("A"), nullptr);
    }
}

TEST_F(AssetCatalogueTest, ABrokenCatalogueRegistersNothing) {
    // This file is valid by itself; the clash appears only when the part file lists GUID "1" again
    // under another key.
    Write("catalogue.json", R"({"assets": [{"key": "A", "guid": "1", "type": "Template", "file": "a.json"}]})");
    Write("catalogue/more.json", R"({"assets": [{"key": "B", "guid": "1", "type": "Template", "file": "b.json"}]})");
    try {
        catalogue().LoadCatalogue(root_);
        ADD_FAILURE() << "a GUID listed twice must fail";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("catalogue/more.json: /assets/0: '1' is listed twice"), std::string::npos)
            << error.what();
    }
    // A came from the valid file read before the clash was found, yet it is not there either:
    // entries take effect only once the whole catalogue has been accepted.
    EXPECT_EQ(catalogue().Find("A"), nullptr);
}

}  // namespace
}  // namespace engine
