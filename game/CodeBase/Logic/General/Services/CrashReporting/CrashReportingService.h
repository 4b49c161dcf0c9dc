#pragma once

#include "engine/tasks/Task.h"

namespace CodeBase {

// Starts the crash-reporting start-up and does not wait for it: once the reporter's dependencies
// are available, uncaught errors are reported as fatal crashes.
class CrashReportingService {
public:
    CrashReportingService();

    static engine::Task<> InitializeAsync();
};

}  // namespace CodeBase
