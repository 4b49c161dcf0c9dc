#pragma once
// CrashReporter: local crash reports of uncaught errors, a facility of the engine.
//
// Start-up asks for a dependency check first and switches reporting on when the answer is
// Available:
//   CrashReporter::DefaultInstance().CheckAndFixDependencies([](DependencyStatus status) {
//       if (status == DependencyStatus::Available) {
//           CrashReporter::DefaultInstance().SetReportUncaughtExceptionsAsFatal(true);
//       }
//   });
// The check never completes within the call: its callback runs in the task pass of a later frame
// (the next frame's, or the first frame's when called before any), in the order checks were asked
// for. It answers Available in this build; SetDependencyStatusForTesting() makes it answer another
// status. Checks still waiting when the engine shuts down are dropped without a call.
//
// While reporting is on, every uncaught error the engine reports (engine/core/Errors.h: an error
// that left a frame's handler, and every error of the unobserved-task report) is reported in a
// JSON file in the reports folder, named crash-<UTC time>[-<n>].json:
//   {"time": "2024-05-01T12:34:56.789Z", "game": ..., "version": ..., "frame": 42,
//    "source": "frame" | "unobserved task", "fatal": true, "message": "<what()>", "count": 1}
// The message is the log's form of it (CutMessage, engine/core/Log.h: control characters escaped,
// cut to kMaxMessageBytes), so a report takes at most kMaxReportBytes, and the reports in the
// folder less than a megabyte.
// A run writes one report per distinct error (the same source and cut message): "time" and "frame"
// are the first occurrence's, and "count" counts the occurrences of the run. A repeat rewrites the
// report only when the count reaches a power of two, and the reporter writes the last counts when
// it ends, so an error that repeats every frame costs a handful of writes. The folder keeps at
// most kMaxReports reports: writing a new one drops the oldest (by the time in their names);
// other files in the folder are left alone. An error whose report of this run was dropped stays
// known for the rest of the run: its repeats write nothing, so errors that take turns cannot make
// every repeat a new report that drops another.
// Each file is written whole by FileWriter (a hidden new file in the folder, renamed into place
// once every write succeeded, readable by the user only), so a reader never sees part of a report.
// The folder is made when the first report needs it. A report holds nothing else: no environment,
// no user data beyond the error's message (content errors name files relative to the content
// folder), and nothing is sent anywhere. A report that cannot be written is logged as an error once
// (again after the folder setting changes) and never throws. While reporting is off nothing is
// written.
//
// The reports folder defaults to $XDG_STATE_HOME/<game>/crash-reports when XDG_STATE_HOME is an
// absolute path, else ~/.local/state/<game>/crash-reports (the home from $HOME, else the user
// database), else <temp>/<game>/crash-reports; <game> is engine::build::kName.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/tasks/Task.h"

namespace engine {

enum class DependencyStatus : std::uint8_t {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// The enumerator's own name ("Available", "UnavailableMissing", ...).
std::string_view DependencyStatusName(DependencyStatus status) noexcept;

class CrashReporter final : public Facility {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    // The most report files the folder keeps.
    static constexpr int kMaxReports = 32;
    // The largest report file: the message, every byte of which may take six once escaped in
    // JSON, and the other fields.
    static constexpr std::size_t kMaxReportBytes = 6 * kMaxMessageBytes + 1024;
    static_assert(static_cast<std::size_t>(kMaxReports) * kMaxReportBytes < (std::size_t{1} << 20));

    explicit CrashReporter(Engine& engine);
    ~CrashReporter() override;
    void Shutdown() override;

    // The current engine's reporter.
    static CrashReporter& DefaultInstance();

    // See the header comment for when `done` runs. An exception leaving `done` is reported as an
    // uncaught frame error.
    void CheckAndFixDependencies(DependencyCallback done);
    // The same check as a task, completing with the status.
    Task<DependencyStatus> CheckAndFixDependenciesAsync();
    void SetDependencyStatusForTesting(DependencyStatus status) noexcept { status_ = status; }

    void SetReportUncaughtExceptionsAsFatal(bool enabled) noexcept { enabled_ = enabled; }
    bool IsReportingUncaughtExceptionsAsFatal() const noexcept { return enabled_; }

    const std::filesystem::path& ReportsFolder() const noexcept { return folder_; }
    void SetReportsFolder(std::filesystem::path folder);
    // Read from the environment at each call.
    static std::filesystem::path DefaultReportsFolder();

    // Reports made by this reporter: one per distinct error (rewrites of a count not included).
    int ReportsWritten() const noexcept { return written_; }

private:
    struct PendingCheck {
        int askedInFrame;
        DependencyCallback done;
    };

    // A report of this run.
    struct Report {
        nlohmann::json body;
        std::string file;  // its name in the folder
        std::int64_t countWritten = 0;
    };

    void RunDueChecks();
    void OnUncaughtError(const std::exception_ptr& error, ErrorSource source);
    // Writes the report's current count, logging a failure once.
    void Save(Report& report);
    // Writes the counts not yet written.
    void SaveCounts();
    // A file name not taken in the folder, for a report first seen at `stamp`; empty when none is.
    std::string FreeName(const std::string& stamp) const;
    // Empty on success, else what went wrong.
    std::string Write(const std::string& text, const std::string& name);
    // Drops the oldest reports beyond kMaxReports, never `keep`.
    void DropOldReports(const std::string& keep);

    Engine& engine_;
    DependencyStatus status_ = DependencyStatus::Available;
    bool enabled_ = false;
    bool failureLogged_ = false;
    int written_ = 0;
    std::filesystem::path folder_;
    // This run's reports in the folder, by source and message.
    std::unordered_map<std::string, Report> reports_;
    // The errors of this run whose reports the folder dropped, by the hash of their source and
    // message (a few bytes each, however many there are).
    std::unordered_set<std::size_t> dropped_;
    std::vector<PendingCheck> pending_;
    HookId hook_ = 0;
    EventConnection errors_;
};

}  // namespace engine
