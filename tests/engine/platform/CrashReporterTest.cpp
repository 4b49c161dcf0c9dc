/*
 * Lets errors go uncaught and checks the JSON reports that the crash reporter leaves on disk. An
 * error comes either from a frame hook that throws during Tick or straight from
 * ReportUncaughtError; it is logged, and while reporting is on it also becomes a file in the
 * reports folder. The fixture gives each test a log capture, an engine, that engine's reporter and
 * a folder of its own. Tests that need a new reporter, or must see what is written when one ends,
 * make a second Engine in an inner block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/platform/CrashReporter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // Copies the old value, since the pointer from getenv may no longer be good once the variable
    // changes. A null value removes the variable for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that did not exist before is removed again rather than left empty.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    // A copy would put the old value back a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    // Tells a variable that was not set from one that was set to an empty string.
    std::optional<std::string> old_;
};

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("crash-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process number may have left. The folder is not
        // made again here: the reporter makes it when it has a report to write.
        fs::remove_all(dir);
        reporter.SetReportsFolder(dir / "reports");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs one frame in which a per-frame handler throws.
    void FrameThatThrows(const std::string& message) {
        // The hook holds its own copy of the message. Tick returns normally although the hook
        // throws, so the code after it still runs.
        const HookId hook = engine.AddHook(FrameSlot::ComponentUpdate,
                                           [message] { throw std::runtime_error(message); });
        engine.Tick(1.0 / 60.0);
        // Without this, each later tick in the test would throw the same error again.
        engine.RemoveHook(hook);
    }

    // A folder that does not exist gives an empty list. The sorting is needed because a directory
    // is read in no fixed order; report names begin with the time, so they sort from oldest to
    // newest.
    static std::vector<fs::path> FilesIn(const fs::path& folder) {
        std::vector<fs::path> files;
        if (fs::exists(folder)) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // The parser throws on malformed text, so reading a report also proves that it is whole JSON.
    static nlohmann::json Read(const fs::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }

    // Declared before the engine, so it still captures what is logged while the engine is
    // destroyed.
    LogCapture log;
    Engine engine;
    // Must come after the engine: the default instance goes with the current engine, which at this
    // point is the one above.
    CrashReporter& reporter = CrashReporter::DefaultInstance();
    fs::path dir;
};

TEST_F(CrashReporterTest, WritesAReportForEachUncaughtErrorWhileOn) {
    reporter.SetReportUncaughtExceptionsAsFatal(true);
    // Two quiet frames first, so that the error falls in frame 3, the number expected in the
    // report.
    engine.Tick(1.0 / 60.0);
    engine.Tick(1.0 / 60.0);
    FrameThatThrows("the bridge fell \"down\"");

    std::vector<fs::path> files = FilesIn(dir / "reports");
    ASSERT_EQ(files.size(), 1u) << "one report and no temporary file left behind";
    EXPECT_TRUE(std::regex_match(files[0].filename().string(),
                                 std::regex(R"(crash-\d{8}T\d{6}\.\d{3}Z\.json)")))
        << files[0];
    const nlohmann::json report = Read(files[0]);
    // The quotes in the message must survive being written to JSON and read back.
    EXPECT_EQ(report["message"], "the bridge fell \"down\"");
    EXPECT_EQ(report["source"], "frame");
    EXPECT_EQ(report["frame"], 3);
    EXPECT_EQ(report["game"], build::kName);
    EXPECT_EQ(report["version"], build::kVersion);
    EXPECT_EQ(report["fatal"], true);
    EXPECT_EQ(report["count"], 1);
    EXPECT_TRUE(std::regex_match(report["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)")))
        << report["time"];
    // The eight fields are the ones checked above, so a new field in the report has to be added
    // here too.
    EXPECT_EQ(report.size(), 8u) << "nothing beyond the listed fields: " << report.dump();

    // A second error in the same millisecond still gets a file of its own.
    ReportUncaughtError(std::make_exception_ptr(std::logic_error("lost task")),
                        ErrorSource::UnobservedTask);
    // The different text makes this another error; with the same text and source it would only
    // raise the count of the one before.
    ReportUncaughtError(std::make_exception_ptr(std::logic_error("lost task, again")),
                        ErrorSource::UnobservedTask);
    files = FilesIn(dir / "reports");
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(reporter.ReportsWritten(), 3);
    int unobserved = 0;
    for (const fs::path& file : files) {
        unobserved += Read(file)["source"] == "unobserved task" ? 1 : 0;
    }
    EXPECT_EQ(unobserved, 2);
}

TEST_F(CrashReporterTest, AnErrorThatRepeatsIsCountedInItsOneReport) {
    fs::path file;
    {
        // This engine brings its own reporter, and the end of the block destroys both, which is
        // when the last count is written.
        Engine run;
        CrashReporter& fresh = CrashReporter::DefaultInstance();
        fresh.SetReportsFolder(dir / "reports");
        fresh.SetReportUncaughtExceptionsAsFatal(true);
        const auto report = [](const char* message, ErrorSource source) {
            ReportUncaughtError(std::make_exception_ptr(std::runtime_error(message)), source);
        };
        // The first error writes the file and the second and fourth rewrite it, so while the
        // reporter lives the file says 4 although 5 have happened.
        for (int i = 0; i < 5; ++i) {
            report("every frame", ErrorSource::Frame);
        }
        report("every frame", ErrorSource::UnobservedTask);  // another source: another error
        std::vector<fs::path> files = FilesIn(dir / "reports");
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(fresh.ReportsWritten(), 2);
        for (const fs::path& each : files) {
            // Picks the report of the repeated error; the other file has the same message but
            // another source.
            if (Read(each)["source"] == "frame") {
                file = each;
            }
        }
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(Read(file)["count"], 4) << "rewritten at counts 2 and 4, not at every repeat";
        // The inner engine has not ticked, so its frame count is still 0.
        EXPECT_EQ(Read(file)["frame"], 0) << "the first occurrence's";
    }
    EXPECT_EQ(Read(file)["count"], 5) << "the last count is written when the reporter ends";
    EXPECT_EQ(FilesIn(dir / "reports").size(), 2u) << "and no temporary file is left behind";
}

TEST_F(CrashReporterTest, TheFolderKeepsTheNewestReportsAndNothingElseIsDropped) {
    fs::create_directories(dir / "reports");
    // Older reports of earlier runs, and a file that is not a report.
    std::vector<std::string> old;
    for (int i = 0; i < CrashReporter::kMaxReports + 5; ++i) {
        char name[64];
        // Two digits with a leading zero keep the names in the order of their times when sorted as
        // text.
        std::snprintf(name, sizeof name, "crash-20200101T0000%02d.000Z.json", i);
        old.push_back(name);
    }
    // Brings the old reports to kMaxReports + 6. One more report then makes seven too many.
    old.push_back("crash-20200101T000000.000Z-1.json");  // the second report of second 00
    for (const std::string& name : old) {
        // The "-1" file is written last and yet must be among those dropped, so a report's age
        // comes from its name and not from when the file was changed.
        std::ofstream(dir / "reports" / name) << "{}";
    }
    std::ofstream(dir / "reports" / "notes.txt") << "mine";
    reporter.SetReportUncaughtExceptionsAsFatal(true);
    ReportUncaughtError(std::make_exception_ptr(std::runtime_error("new")), ErrorSource::Frame);

    std::vector<fs::path> files = FilesIn(dir / "reports");
    // The one extra file is notes.txt, which neither counts towards the limit nor is dropped.
    ASSERT_EQ(files.size(), static_cast<std::size_t>(CrashReporter::kMaxReports) + 1);
    EXPECT_TRUE(fs::exists(dir / "reports" / "notes.txt"));
    // Dropped: 00, 00-1, 01, ... 05 (seven of the oldest), so that the new one fits.
    for (const char* gone : {"crash-20200101T000000.000Z.json", "crash-20200101T000000.000Z-1.json",
                             "crash-20200101T000005.000Z.json"}) {
        EXPECT_FALSE(fs::exists(dir / "reports" / gone)) << gone;
    }
    EXPECT_TRUE(fs::exists(dir / "reports" / "crash-20200101T000006.000Z.json"));
    const fs::path newest = files[files.size() - 2];  // after the older reports, before notes.txt
    EXPECT_EQ(Read(newest)["message"], "new");
}

TEST_F(CrashReporterTest, AHugeMessageIsCutSoThatEveryReportStaysSmall) {
    reporter.SetReportUncaughtExceptionsAsFatal(true);
    // Control characters take six bytes each once escaped in the report, the most any byte takes.
    const std::string message = "unknown component type '" + std::string(1 << 20, '\x01') + "'";
    FrameThatThrows(message);

    const std::vector<fs::path> files = FilesIn(dir / "reports");
    ASSERT_EQ(files.size(), 1u);
    // The limit holds for the file as stored, with its escapes and all other fields.
    EXPECT_LE(fs::file_size(files[0]), CrashReporter::kMaxReportBytes);
    const std::string reported = Read(files[0])["message"].get<std::string>();
    // Reading the JSON undoes its own escaping, so the text can be compared directly with the cut
    // message.
    EXPECT_EQ(reported, CutMessage(message));
    EXPECT_TRUE(reported.starts_with("unknown component type '")) << reported.substr(0, 40);
    EXPECT_NE(reported.find(" ... (cut "), std::string::npos);
    EXPECT_EQ(log.Messages(LogLevel::Exception), std::vector<std::string>{CutMessage(message)})
        << "the log line is cut the same way";
}

TEST_F(CrashReporterTest, AMessageQuotingANulByteIsReportedWhole) {
    using namespace std::string_literals;
    reporter.SetReportUncaughtExceptionsAsFatal(true);
    const HookId hook = engine.AddHook(FrameSlot::ComponentUpdate, [] {
        // The s suffix makes the string keep "Evil" after the NUL; a plain literal would end at
        // "Canvas".
        throw AssetError("StartWindow.json: /components/0: unknown component type 'Canvas\0Evil'"s);
    });
    engine.Tick(1.0 / 60.0);
    engine.RemoveHook(hook);

    const std::string shown =
        R"(StartWindow.json: /components/0: unknown component type 'Canvas\u0000Evil')";
    const std::vector<fs::path> files = FilesIn(dir / "reports");
    ASSERT_EQ(files.size(), 1u);
    // The expected text has a real backslash, so the NUL was escaped before the JSON was written.
    // Had only the JSON writer escaped it, reading the file would give back a NUL byte and the
    // comparison would fail.
    EXPECT_EQ(Read(files[0])["message"], shown);
    EXPECT_EQ(log.Messages(LogLevel::Exception), std::vector<std::string>{shown});
}

TEST_F(CrashReporterTest, ErrorsThatTakeTurnsAreEachReportedOnceWhateverTheFolderKeeps) {
    // More distinct errors than the folder keeps, each coming back round after round.
    constexpr int kErrors = CrashReporter::kMaxReports + 8;
    constexpr int kRounds = 4;
    {
        Engine run;
        CrashReporter& fresh = CrashReporter::DefaultInstance();
        fresh.SetReportsFolder(dir / "reports");
        fresh.SetReportUncaughtExceptionsAsFatal(true);
        // All errors take their turn before any comes back, so it is not enough to compare an
        // error with the one just before it. By the second round the oldest 8 files have been
        // dropped, and a repeat must not make them again.
        for (int round = 0; round < kRounds; ++round) {
            for (int error = 0; error < kErrors; ++error) {
                ReportUncaughtError(
                    std::make_exception_ptr(std::runtime_error("error " + std::to_string(error))),
                    ErrorSource::Frame);
            }
        }
        // Rewriting a file with a higher count does not count as another report.
        EXPECT_EQ(fresh.ReportsWritten(), kErrors) << "one report per distinct error";
    }
    const std::vector<fs::path> files = FilesIn(dir / "reports");
    ASSERT_EQ(files.size(), static_cast<std::size_t>(CrashReporter::kMaxReports));
    std::vector<std::string> messages;
    for (const fs::path& file : files) {
        const nlohmann::json report = Read(file);
        // Each error came once per round, so every file that is left must show all 4.
        EXPECT_EQ(report["count"], kRounds) << report.dump();
        messages.push_back(report["message"]);
    }
    std::sort(messages.begin(), messages.end());
    std::vector<std::string> newest;
    // With 8 errors more than the folder holds, the first one kept is "error 8".
    for (int error = kErrors - CrashReporter::kMaxReports; error < kErrors; ++error) {
        newest.push_back("error " + std::to_string(error));
    }
    // Both lists are sorted as text, where "error 10" comes before "error 9", so the expected list
    // needs the same sorting.
    std::sort(newest.begin(), newest.end());
    EXPECT_EQ(messages, newest) << "the folder keeps the reports of the newest errors";
}

TEST_F(CrashReporterTest, WritesNothingWhileOff) {
    // Reporting is off until a caller turns it on.
    EXPECT_FALSE(reporter.IsReportingUncaughtExceptionsAsFatal());
    FrameThatThrows("ignored");

    reporter.SetReportUncaughtExceptionsAsFatal(true);
    // Turning it on and off again must leave no trace: no folder and no report for the error that
    // follows.
    reporter.SetReportUncaughtExceptionsAsFatal(false);
    ReportUncaughtError(std::make_exception_ptr(std::runtime_error("also ignored")),
                        ErrorSource::UnobservedTask);

    EXPECT_FALSE(fs::exists(dir / "reports")) << "the folder is made only for a report";
    // The count is 2 because the search is for part of a message, and "also ignored" contains
    // "ignored" as well.
    EXPECT_EQ(log.Count(LogLevel::Exception, "ignored"), 2) << "the errors are still logged";
}

TEST_F(CrashReporterTest, TheDefaultFolderFollowsTheStateDirectory) {
    const std::string tail = std::string(build::kName) + "/crash-reports";
    {
        // The folder is an absolute path, so it is used as it stands; the loop below shows that a
        // relative one is not.
        ScopedEnv state("XDG_STATE_HOME", dir.c_str());
        EXPECT_EQ(CrashReporter::DefaultReportsFolder(), dir / tail);

        // The engine is made after the variable is set, so its reporter starts with the folder
        // that the variable names.
        Engine other;
        CrashReporter& fresh = CrashReporter::DefaultInstance();
        EXPECT_EQ(fresh.ReportsFolder(), dir / tail);
        fresh.SetReportUncaughtExceptionsAsFatal(true);
        ReportUncaughtError(std::make_exception_ptr(std::runtime_error("boom")),
                            ErrorSource::Frame);
        EXPECT_EQ(FilesIn(dir / tail).size(), 1u);
    }
    ScopedEnv home("HOME", "/home/player");
    // A relative path, an empty value and no value at all lead to the same fallback under HOME.
    // The cast gives the null pointer the type of the other entries, which the braced list needs.
    for (const char* ignored : {"relative/state", "", static_cast<const char*>(nullptr)}) {
        ScopedEnv state("XDG_STATE_HOME", ignored);
        EXPECT_EQ(CrashReporter::DefaultReportsFolder(),
                  fs::path("/home/player/.local/state") / tail)
            << (ignored ? ignored : "unset");
    }
}

TEST_F(CrashReporterTest, AFolderThatCannotBeMadeIsLoggedOnceAndNeverThrows) {
    // The file lies beside the test's folder, not in it, because that folder has not been made
    // yet. TearDown does not reach it, so the test removes it at the end.
    std::ofstream(dir.parent_path() / (dir.filename().string() + "-file")) << "in the way";
    const fs::path blocked = dir.parent_path() / (dir.filename().string() + "-file");
    // The parent is a plain file, so no folder can be made below it.
    reporter.SetReportsFolder(blocked / "reports");
    reporter.SetReportUncaughtExceptionsAsFatal(true);

    FrameThatThrows("first");
    FrameThatThrows("second");
    // Both errors fail to be saved, but the log gets a single line about it.
    EXPECT_EQ(log.Count(LogLevel::Error, "crash reporter"), 1);
    EXPECT_EQ(reporter.ReportsWritten(), 0);

    reporter.SetReportsFolder(dir / "reports");
    FrameThatThrows("third");
    EXPECT_EQ(reporter.ReportsWritten(), 1) << "a working folder set later is used";
    fs::remove(blocked);
}

TEST_F(CrashReporterTest, TheDependencyCheckAnswersInALaterFrame) {
    // Fixes the number behind Available, so reordering the enum stops the build.
    static_assert(static_cast<int>(DependencyStatus::Available) == 0);
    std::vector<std::string> answers;
    // Makes a callback that notes its label with the status. The list is held by reference, while
    // the label is a pointer to a literal and can be copied.
    const auto record = [&answers](const char* label) {
        return [&answers, label](DependencyStatus status) {
            answers.push_back(std::string(label) + ":" + std::string(DependencyStatusName(status)));
        };
    };

    reporter.CheckAndFixDependencies(record("before"));
    EXPECT_TRUE(answers.empty()) << "never within the call";
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(answers, std::vector<std::string>{"before:Available"});

    const HookId hook = engine.AddHook(FrameSlot::EveryUpdate, [&] {
        // Asks just once, in the second frame; the third tick runs this hook again.
        if (engine.FrameCount() == 2) {
            reporter.CheckAndFixDependencies(record("during"));
        }
    });
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(answers.size(), 1u) << "a check asked for during a frame is answered in the next";
    // The status changes between the question and the answer. The answer carries the new value, so
    // it is looked up when the callback is called, not when the check is asked for.
    reporter.SetDependencyStatusForTesting(DependencyStatus::UnavailableUpdaterequired);
    engine.Tick(1.0 / 60.0);
    engine.RemoveHook(hook);
    EXPECT_EQ(answers,
              (std::vector<std::string>{"before:Available", "during:UnavailableUpdaterequired"}));
}

}  // namespace
}  // namespace engine
