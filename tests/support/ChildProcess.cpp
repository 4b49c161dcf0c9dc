/*
 * Forks a child that sets itself up and becomes the program through execv, while the parent waits
 * and then reads back what was written. Output goes through files in run.folder, not pipes, so a
 * chatty program can't block on a full pipe while the parent sits in waitpid. The file names are
 * fixed, so runs that overlap need separate folders. A setup step that ends in _exit(127) reaches
 * the caller as an ordinary status of 127.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace CodeBase::Testing {

namespace {

std::string TakeFile(const std::filesystem::path& path) {
    std::string text;
    {
        // The inner scope closes the stream before the file is removed. A file that was never
        // created reads as empty text.
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(path);
    return text;
}

}  // namespace

ProcessOutcome RunProcess(const ProcessRun& run) {
    const std::filesystem::path outPath = run.folder / ".stdout";
    const std::filesystem::path errPath = run.folder / ".stderr";
    const pid_t child = ::fork();
    if (child == 0) {
        if (run.fileSizeLimit) {
            const rlimit limit{static_cast<rlim_t>(*run.fileSizeLimit),
                               static_cast<rlim_t>(*run.fileSizeLimit)};
            // Both the ignored signal and the limit survive execv; with the default action,
            // SIGXFSZ would kill the program at the first oversized write.
            if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR ||
                ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                ::_exit(127);
            }
        }
        for (const auto& [name, value] : run.environment) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        // Opened before chdir, so that a relative run.folder still resolves from the parent's
        // directory.
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || null < 0 || ::chdir(run.folder.c_str()) != 0) {
            ::_exit(127);
        }
        ::dup2(null, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        std::string program = run.program;
        std::vector<std::string> arguments = run.arguments;
        // The pointers refer into program and arguments, which must not change before execv. It
        // does no PATH search, and a relative program path resolves inside run.folder.
        std::vector<char*> argv{program.data()};
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ProcessOutcome outcome;
    int status = 0;
    // A failed fork or a death by signal leaves outcome.status at -1.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
    }
    outcome.out = TakeFile(outPath);
    outcome.err = TakeFile(errPath);
    return outcome;
}

}  // namespace CodeBase::Testing
