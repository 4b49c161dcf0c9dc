/*
 * Reports uncaught errors by logging them first, so a record exists even without listeners, then
 * raising the event that UncaughtErrors() selects.
 */
#include "engine/core/Errors.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

UncaughtErrorEvent& UncaughtErrors() {
    if (Engine* engine = Engine::TryCurrent()) {
        return engine->UncaughtErrors();
    }
    static UncaughtErrorEvent global;
    return global;
}

void ReportUncaughtError(const std::exception_ptr& error, ErrorSource source) {
    Log::Exception(error);
    UncaughtErrors().Raise(error, source);
}

}  // namespace engine
