// Benchmark programs run as `make bench` runs them: the exit status says whether they measured.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status = -1;  // the exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `program` with `arguments`, SDL_VIDEODRIVER set to `videoDriver`.
Outcome RunProgram(const std::string& program, std::vector<std::string> arguments,
                   const std::string& videoDriver) {
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() /
        ("bench_main_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const std::string outPath = base.string() + ".out";
    const std::string errPath = base.string() + ".err";
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", videoDriver.c_str(), 1);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) {
            ::_exit(127);
        }
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        std::string name = program;
        std::vector<char*> argv{name.data()};
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    Outcome outcome;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
    }
    outcome.out = ReadAll(outPath);
    outcome.err = ReadAll(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return outcome;
}

// The renderer's benchmarks without a graphics context: each one stops with its error.
TEST(BenchMainTest, AProgramWhoseBenchmarksCouldNotMeasureFailsNamingThem) {
    const Outcome outcome = RunProgram(BONEFALL_BENCH_GL, {}, "no-such-driver");
    EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
    EXPECT_NE(outcome.err.find("could not measure 2 benchmarks"), std::string::npos) << outcome.err;
    // Each once, by its full name, with its error.
    for (const char* name : {"BM_Frame/", "BM_StartUp/"}) {
        std::vector<std::string> told;
        std::istringstream lines(outcome.err);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(std::string("  ") + name, 0) == 0) {
                told.push_back(line);
            }
        }
        ASSERT_EQ(told.size(), 1u) << name << ": " << outcome.err;
        EXPECT_NE(told[0].find(": no OpenGL context: "), std::string::npos) << told[0];
    }
    EXPECT_NE(outcome.out.find("ERROR OCCURRED"), std::string::npos)
        << "the run is still shown as the flags say: " << outcome.out;
}

TEST(BenchMainTest, AProgramWhoseBenchmarksAllMeasuredSucceeds) {
    const Outcome outcome =
        RunProgram(BONEFALL_BENCH_MATH,
                   {"--benchmark_filter=BM_SmoothDamp", "--benchmark_min_time=0.001"}, "offscreen");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_NE(outcome.out.find("BM_SmoothDamp"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.err.find("could not measure"), std::string::npos) << outcome.err;

    const Outcome bad = RunProgram(BONEFALL_BENCH_MATH, {"--no-such-flag"}, "offscreen");
    EXPECT_EQ(bad.status, 1) << "an argument it does not know: " << bad.out << bad.err;
}

}  // namespace
