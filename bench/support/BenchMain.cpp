// The main of every benchmark program: Google Benchmark's own run, shown as its flags say
// (--benchmark_format and the rest), followed by an exit status that tells whether it measured.
// A benchmark that stopped with an error (state.SkipWithError: no OpenGL context, a scene that
// did not start) measured nothing: the program names each such benchmark with its error on
// standard error once the run is over and exits with 1, so that `make bench` stops there. Bad
// arguments exit with 1 too, as Google Benchmark's own main does; otherwise the exit status is 0.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Shows every run through the reporter the flags choose, and keeps the runs that failed.
class FailureRecorder final : public benchmark::BenchmarkReporter {
public:
    explicit FailureRecorder(std::unique_ptr<benchmark::BenchmarkReporter> shown)
        : shown_(std::move(shown)) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Once per benchmark, however many of its repetitions failed.
            if (run.error_occurred &&
                std::find(names_.begin(), names_.end(), run.benchmark_name()) == names_.end()) {
                names_.push_back(run.benchmark_name());
                failures_.push_back(run.benchmark_name() + ": " + run.error_message);
            }
        }
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

    const std::vector<std::string>& Failures() const noexcept { return failures_; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    std::vector<std::string> names_;
    std::vector<std::string> failures_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "benchmark";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    FailureRecorder recorder{
        std::unique_ptr<benchmark::BenchmarkReporter>(benchmark::CreateDefaultDisplayReporter())};
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    const std::vector<std::string>& failures = recorder.Failures();
    if (failures.empty()) {
        return 0;
    }
    std::cout.flush();
    std::fprintf(stderr, "%s: could not measure %zu %s:\n", program.c_str(), failures.size(),
                 failures.size() == 1 ? "benchmark" : "benchmarks");
    for (const std::string& failure : failures) {
        std::fprintf(stderr, "  %s\n", failure.c_str());
    }
    return 1;
}
