// Benchmark programs run as `make bench` runs them: the exit status says whether they measured.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TestFolder.h"

namespace {

using CodeBase::Testing::ProcessOutcome;
using CodeBase::Testing::ProcessRun;
using CodeBase::Testing::RunProcess;
using CodeBase::Testing::TestFolder;

// Runs `program` with `arguments`, SDL_VIDEODRIVER set to `videoDriver`.
ProcessOutcome RunProgram(const std::string& program, std::vector<std::string> arguments,
                          const std::string& videoDriver) {
    // The folder is a local so that it outlives the call: the outcome is complete before its
    // destructor runs, and the program has its working folder throughout.
    const TestFolder folder("bench_main");
    return RunProcess(ProcessRun{program,
                                 std::move(arguments),
                                 {{"SDL_VIDEODRIVER", videoDriver}},
                                 folder.Path(),
                                 std::nullopt});
}

// The renderer's benchmarks without a graphics context: each one stops with its error.
TEST(BenchMainTest, AProgramWhoseBenchmarksCouldNotMeasureFailsNamingThem) {
    // No argument means no filter, so every benchmark in the program is tried and has to fail on
    // the unknown driver.
    const ProcessOutcome outcome = RunProgram(BONEFALL_BENCH_GL, {}, "no-such-driver");
    EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
    // The count goes with the two names in the loop below; a benchmark added to that program
    // changes both.
    EXPECT_NE(outcome.err.find("could not measure 2 benchmarks"), std::string::npos) << outcome.err;
    // Each once, by its full name, with its error.
    for (const char* name : {"BM_Frame/", "BM_StartUp/"}) {
        std::vector<std::string> told;
        std::istringstream lines(outcome.err);
        for (std::string line; std::getline(lines, line);) {
            // rfind from position 0 matches only at the start of a line: "  BM_Frame/..." counts,
            // while the same name later in a line or without the two spaces does not. The slash
            // keeps out longer names that begin alike.
            if (line.rfind(std::string("  ") + name, 0) == 0) {
                told.push_back(line);
            }
        }
        // This must be an ASSERT: with no matching line, told[0] below would read past the end of
        // an empty vector.
        ASSERT_EQ(told.size(), 1u) << name << ": " << outcome.err;
        EXPECT_NE(told[0].find(": no OpenGL context: "), std::string::npos) << told[0];
    }
    EXPECT_NE(outcome.out.find("ERROR OCCURRED"), std::string::npos)
        << "the run is still shown as the flags say: " << outcome.out;
}

TEST(BenchMainTest, AProgramWhoseBenchmarksAllMeasuredSucceeds) {
    // The filter and the tiny minimum time keep the run short; only the exit status and the report
    // matter here, not the timings.
    const ProcessOutcome outcome =
        RunProgram(BONEFALL_BENCH_MATH,
                   {"--benchmark_filter=BM_SmoothDamp", "--benchmark_min_time=0.001"}, "offscreen");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_NE(outcome.out.find("BM_SmoothDamp"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.err.find("could not measure"), std::string::npos) << outcome.err;

    // The program is the one that just succeeded, so the flag alone accounts for the failure. The
    // status is also 1 when benchmarks could not measure, so it does not tell the two cases apart.
    const ProcessOutcome bad = RunProgram(BONEFALL_BENCH_MATH, {"--no-such-flag"}, "offscreen");
    EXPECT_EQ(bad.status, 1) << "an argument it does not know: " << bad.out << bad.err;
}

}  // namespace
