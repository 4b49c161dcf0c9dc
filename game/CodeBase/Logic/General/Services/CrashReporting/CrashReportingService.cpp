/*
 * Runs the crash reporter's dependency check and turns on fatal reporting of uncaught errors only
 * when the result is Available; any other status is logged and the setting is left alone.
 */
#include "CodeBase/Logic/General/Services/CrashReporting/CrashReportingService.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/CrashReporter.h"

namespace CodeBase {

// InitializeAsync is static and uses no member, so it may finish after this object is gone.
CrashReportingService::CrashReportingService() { InitializeAsync().Forget(); }

engine::Task<> CrashReportingService::InitializeAsync() {
    const engine::DependencyStatus status = co_await engine::CrashReporter::DefaultInstance().CheckAndFixDependenciesAsync();
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all crash-reporting dependencies: " +
                           std::string(engine::DependencyStatusName(status)));
        co_return;
    }
    engine::CrashReporter::DefaultInstance().SetReportUncaughtExceptionsAsFatal(true);
}

}  // namespace CodeBase
