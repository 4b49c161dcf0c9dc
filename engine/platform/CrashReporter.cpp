/*
 * Writes uncaught engine errors to JSON files and answers dependency checks in a later frame than
 * they were asked. OnUncaughtError keys an error by source and message: a new key gets a file
 * through FreeName and Save, a known one raises a count. Counts reach the disk only now and then,
 * so Shutdown, the destructor and SetReportsFolder call SaveCounts for what is outstanding. A
 * successful Save prunes the folder through DropOldReports, which can erase entries of reports_,
 * so code that walks those entries must not call Save on the way.
 */
#include "engine/platform/CrashReporter.h"

#include "engine/tasks/TaskCompletionSource.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/core/BuildInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

const char* SourceName(ErrorSource source) noexcept {
    switch (source) {
        case ErrorSource::Frame:
            return "frame";
        case ErrorSource::UnobservedTask:
            return "unobserved task";
    }
    return "unknown";
}

// The text becomes part of the key for repeats, so exceptions not derived from std::exception
// share one report per source. Null is tested first because rethrowing a null exception_ptr is
// undefined.
std::string MessageOf(const std::exception_ptr& error) {
    if (!error) {
        return "no error";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return CutMessage(e.what());
    } catch (...) {
        return "unknown exception";
    }
}

// `compact` leaves out the separators that do not belong in file names.
std::string UtcStamp(std::chrono::system_clock::time_point now, bool compact) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    // strftime has no milliseconds, so they are appended, padded to three digits: 45 ms gives
    // 07:08:09.045Z, or 070809.045Z when compact. The fixed width lets DropOldReports sort stamps
    // as text.
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n =
        std::strftime(text, sizeof text, compact ? "%Y%m%dT%H%M%S" : "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) noexcept {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

CrashReporter::CrashReporter(Engine& engine) : engine_(engine), folder_(DefaultReportsFolder()) {
    hook_ = engine_.AddHook(FrameSlot::Tasks, [this] { RunDueChecks(); });
    // Connected until the reporter is destroyed, after every facility has shut down, so errors of
    // the teardown are reported too.
    errors_ = engine_.UncaughtErrors().Connect(
        [this](const std::exception_ptr& error, ErrorSource source) {
            OnUncaughtError(error, source);
        });
}

CrashReporter::~CrashReporter() {
    SaveCounts();
}

// Checks still pending are dropped without a call. The error connection stays, so counts may grow
// afterwards and the destructor saves once more.
void CrashReporter::Shutdown() {
    engine_.RemoveHook(hook_);
    pending_.clear();
    SaveCounts();
}

CrashReporter& CrashReporter::DefaultInstance() {
    return Engine::Current().GetFacility<CrashReporter>();
}

fs::path CrashReporter::DefaultReportsFolder() {
    const fs::path tail = fs::path(build::kName) / "crash-reports";
    // A relative or empty XDG_STATE_HOME is passed over, so the folder does not depend on the
    // working directory.
    if (const char* state = std::getenv("XDG_STATE_HOME");
        state != nullptr && fs::path(state).is_absolute()) {
        return fs::path(state) / tail;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        if (const passwd* user = ::getpwuid(::getuid());
            user != nullptr && user->pw_dir != nullptr) {
            home = user->pw_dir;
        }
    }
    if (home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "state" / tail;
    }
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    return (ec ? fs::path("/tmp") : temp) / tail;
}

void CrashReporter::SetReportsFolder(fs::path folder) {
    // Must run while folder_ still names the old folder, since Save writes there. The entries are
    // then forgotten, so a known error gets a fresh file in the new folder.
    SaveCounts();
    reports_.clear();
    dropped_.clear();
    folder_ = std::move(folder);
    failureLogged_ = false;
}

void CrashReporter::CheckAndFixDependencies(DependencyCallback done) {
    pending_.push_back(PendingCheck{engine_.FrameCount(), std::move(done)});
}

void CrashReporter::RunDueChecks() {
    const int frame = engine_.FrameCount();
    // Checks asked in this frame move to the front and stay; older ones form the tail to be
    // answered. One asked in frame 7 waits while FrameCount() is 7 and is answered at 8.
    const auto due = std::stable_partition(
        pending_.begin(), pending_.end(),
        [frame](const PendingCheck& check) { return check.askedInFrame >= frame; });
    // Taken out of pending_ before the callbacks run, so a callback may ask for another check
    // without disturbing this loop.
    std::vector<PendingCheck> ready(std::make_move_iterator(due),
                                    std::make_move_iterator(pending_.end()));
    pending_.erase(due, pending_.end());
    for (PendingCheck& check : ready) {
        if (check.done) {
            CallGuarded([&] { check.done(status_); });
        }
    }
}

void CrashReporter::OnUncaughtError(const std::exception_ptr& error, ErrorSource source) {
    if (!enabled_) {
        return;
    }
    const std::string message = MessageOf(error);
    // The same message from a frame and from an unobserved task makes two reports.
    const std::string key = std::string(SourceName(source)) + '\n' + message;
    if (auto found = reports_.find(key); found != reports_.end()) {
        Report& report = found->second;
        const std::int64_t count = report.body["count"].get<std::int64_t>() + 1;
        report.body["count"] = count;
        // True for powers of two: 8 & 7 is 0, but 6 & 5 is 4. An error seen 1000 times is written
        // 10 times, last at 512, and SaveCounts brings the file up to 1000.
        if ((count & (count - 1)) == 0) {
            Save(report);
        }
        return;
    }
    // A key whose file was pruned stays silent; otherwise a repeating error would return as a new
    // file and push out others.
    if (dropped_.contains(std::hash<std::string>{}(key))) {
        return;
    }
    const auto now = std::chrono::system_clock::now();
    Report report;
    report.body = {
        {"time", UtcStamp(now, false)}, {"game", build::kName},
        {"version", build::kVersion},   {"frame", engine_.FrameCount()},
        {"source", SourceName(source)}, {"fatal", true},
        {"message", message},           {"count", 1},
    };
    report.file = FreeName(UtcStamp(now, true));
    if (report.file.empty()) {
        if (!failureLogged_) {
            failureLogged_ = true;
            Log::Error("crash reporter: no free file name for a report in " + folder_.string() +
                       "; further failures are not logged");
        }
        return;
    }
    Save(report);
    // Kept only once it is on disk. After a failed write the next occurrence starts over with a
    // new report.
    if (report.countWritten > 0) {
        ++written_;
        reports_.emplace(key, std::move(report));
    }
}

void CrashReporter::Save(Report& report) {
    // A message need not be valid UTF-8; replace what is not rather than lose the report.
    const std::string text =
        report.body.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string problem = Write(text, report.file);
    if (problem.empty()) {
        report.countWritten = report.body["count"].get<std::int64_t>();
        DropOldReports(report.file);
    } else if (!failureLogged_) {
        failureLogged_ = true;
        Log::Error("crash reporter: a report could not be written to " + folder_.string() + " (" +
                   problem + "); further failures are not logged");
    }
}

void CrashReporter::SaveCounts() {
    // Saving one report may drop others of this run from the folder, and so from reports_.
    std::vector<std::string> keys;
    for (const auto& [key, report] : reports_) {
        if (report.body["count"].get<std::int64_t>() != report.countWritten) {
            keys.push_back(key);
        }
    }
    for (const std::string& key : keys) {
        if (auto found = reports_.find(key); found != reports_.end()) {
            Save(found->second);
        }
    }
}

std::string CrashReporter::FreeName(const std::string& stamp) const {
    std::error_code ec;
    // The first name has no suffix, later ones run from -1 to -999. If exists fails it returns
    // false, so the name counts as free and any problem is left to Write.
    for (int n = 0; n < 1000; ++n) {
        std::string name = "crash-";
        name.append(stamp);
        if (n > 0) {
            name.append("-").append(std::to_string(n));
        }
        name.append(".json");
        if (!fs::exists(folder_ / name, ec)) {
            return name;
        }
    }
    return {};
}

std::string CrashReporter::Write(const std::string& text, const std::string& name) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        return "cannot create the folder: " + ec.message();
    }
    // Readable by the user only: a message may quote what the user's files hold.
    return FileWriter::Write(
        (folder_ / name).string(),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0600);
}

// The file named by keep was just saved. It is spared even when it is the oldest, as when an early
// report's count is saved again, and this also stops the entry Save is working on from being
// erased.
void CrashReporter::DropOldReports(const std::string& keep) {
    // crash-<stamp>[-<n>].json, oldest first: by the stamp, then by n.
    struct Named {
        std::string stamp;
        int n;
        fs::path path;
    };
    std::vector<Named> reports;
    std::error_code ec;
    for (fs::directory_iterator entry(folder_, ec), end; !ec && entry != end; entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        // The whole name has to match, so other files in the folder are neither counted nor
        // removed. Three digits at most keep stoi in range.
        static const std::regex kName(R"(crash-(\d{8}T\d{6}\.\d{3}Z)(?:-(\d{1,3}))?\.json)");
        std::smatch match;
        if (std::regex_match(name, match, kName)) {
            reports.push_back(
                {match[1].str(), match[2].matched ? std::stoi(match[2].str()) : 0, entry->path()});
        }
    }
    // After a listing error the list may be partial, so nothing is deleted.
    if (ec || reports.size() <= static_cast<std::size_t>(kMaxReports)) {
        return;
    }
    // n is compared as a number because, as text, 10 would come before 2.
    std::sort(reports.begin(), reports.end(), [](const Named& a, const Named& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.n < b.n;
    });
    std::size_t excess = reports.size() - static_cast<std::size_t>(kMaxReports);
    for (const Named& report : reports) {
        if (excess == 0) {
            break;
        }
        const std::string name = report.path.filename().string();
        if (name == keep) {
            continue;
        }
        fs::remove(report.path, ec);
        --excess;
        for (auto it = reports_.begin(); it != reports_.end(); ++it) {
            if (it->second.file == name) {
                // The hash outlives the entry and is what OnUncaughtError looks up later. The loop
                // must end after the erase, which invalidates the iterator.
                dropped_.insert(std::hash<std::string>{}(it->first));
                reports_.erase(it);
                break;
            }
        }
    }
}

}  // namespace engine

namespace engine {

// The callback holds its own copy of the source, since the local one is gone by the time
// RunDueChecks answers and completes the task.
Task<DependencyStatus> CrashReporter::CheckAndFixDependenciesAsync() {
    TaskCompletionSource<DependencyStatus> source;
    CheckAndFixDependencies(
        [source](DependencyStatus status) mutable { source.TrySetResult(status); });
    return source.Task();
}

}  // namespace engine
