#pragma once
// RunProcess: starts a program as a user would from a shell and waits for it to end, for the tests
// of executables (the game, the benchmark programs). The child reads nothing (standard input is
// /dev/null); what it writes on standard output and standard error is kept and handed back.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace CodeBase::Testing {

struct ProcessRun {
    std::string program;
    std::vector<std::string> arguments;
    // Changes to this process's environment for the child: a value of nullopt removes the
    // variable.
    std::map<std::string, std::optional<std::string>> environment;
    // The existing folder the child runs in; its output is kept there in hidden files until it
    // is read back.
    std::filesystem::path folder;
    // With a limit, no file the child writes can grow past that many bytes: a write beyond fails
    // (SIGXFSZ is ignored), as on a full disk.
    std::optional<std::uint64_t> fileSizeLimit;
};

struct ProcessOutcome {
    int status = -1;  // the exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

ProcessOutcome RunProcess(const ProcessRun& run);

}  // namespace CodeBase::Testing
