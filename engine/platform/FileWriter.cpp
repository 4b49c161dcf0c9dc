#include "engine/platform/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

// How a path is to be written.
struct Target {
    enum class Kind { Refused, Replace, InPlace };
    Kind kind = Kind::Refused;
    // Replace: the path the new file is renamed onto (a link's file, else the path itself).
    std::string place;
    // Replace: whether something is there to replace, and its permission bits.
    bool exists = false;
    mode_t mode = 0;
    // Refused: why.
    std::string reason;
};

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

Target Examine(const std::string& path) {
    Target target;
    struct stat seen {};
    if (::stat(path.c_str(), &seen) != 0) {
        const int error = errno;
        struct stat link {};
        if (error != ENOENT) {
            target.reason = SystemReason(error);
        } else if (::lstat(path.c_str(), &link) == 0) {
            target.reason = "it is a symbolic link that leads nowhere";
        } else if (struct stat folder{}; ::stat(FolderOf(path).c_str(), &folder) != 0) {
            target.reason = errno == ENOENT ? "the folder '" + FolderOf(path) + "' does not exist"
                                            : SystemReason(errno);
        } else {
            target.kind = Target::Kind::Replace;
            target.place = path;
        }
        return target;
    }
    if (S_ISDIR(seen.st_mode)) {
        target.reason = "it is a folder";
        return target;
    }
    if (!S_ISREG(seen.st_mode)) {
        target.kind = Target::Kind::InPlace;
        return target;
    }
    target.kind = Target::Kind::Replace;
    target.place = path;
    target.exists = true;
    target.mode = seen.st_mode & 07777;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        // The file the links lead to, checked to be the same file: a link of the kernel's own
        // (/dev/stdout, /proc/self/fd/N) may name no path of the file system; write through it.
        char* resolved = ::realpath(path.c_str(), nullptr);
        struct stat file {};
        if (resolved && ::stat(resolved, &file) == 0 && file.st_dev == seen.st_dev &&
            file.st_ino == seen.st_ino) {
            target.place = resolved;
        } else {
            target.kind = Target::Kind::InPlace;
        }
        std::free(resolved);
    }
    return target;
}

// A new, empty file in `place`'s folder; -1 with errno set when none can be made.
int CreatePart(const std::string& place, std::string& partPath, mode_t mode = 0666) {
    const std::filesystem::path target(place);
    // Short enough that the hidden name fits wherever the target's name does.
    const std::string name = target.filename().string().substr(0, NAME_MAX - 40);
    static std::atomic<unsigned> counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        partPath = (target.parent_path() / ("." + name + "." + std::to_string(::getpid()) + "-" +
                                            std::to_string(counter++) + ".part"))
                       .string();
        const int file =
            ::open(partPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (file >= 0 || errno != EEXIST) {
            return file;
        }
    }
    errno = EEXIST;
    return -1;
}

// Every byte, or the reason it could not be written.
std::string WriteAll(int file, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return SystemReason(errno);
        }
        if (n == 0) {
            return "nothing more could be written after " + std::to_string(done) + " bytes";
        }
        done += static_cast<std::size_t>(n);
    }
    return "";
}

std::string WriteInPlace(const std::string& path, std::span<const std::uint8_t> bytes) {
    struct stat seen {};
    const bool regular = ::stat(path.c_str(), &seen) == 0 && S_ISREG(seen.st_mode);
    const int file =
        ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (regular ? O_TRUNC : 0));
    if (file < 0) {
        return SystemReason(errno);
    }
    std::string problem = WriteAll(file, bytes);
    if (::close(file) != 0 && problem.empty()) {
        problem = SystemReason(errno);
    }
    return problem;
}

std::string Replace(const Target& target, std::span<const std::uint8_t> bytes, mode_t newFileMode) {
    std::string partPath;
    const int file = CreatePart(target.place, partPath, newFileMode);
    if (file < 0) {
        return "cannot make a new file in the folder '" + FolderOf(target.place) +
               "': " + SystemReason(errno);
    }
    std::string problem;
    if (target.exists && ::fchmod(file, target.mode) != 0) {
        problem = SystemReason(errno);
    }
    if (problem.empty()) {
        problem = WriteAll(file, bytes);
    }
    if (problem.empty() && ::fsync(file) != 0) {
        problem = SystemReason(errno);
    }
    if (::close(file) != 0 && problem.empty()) {
        problem = SystemReason(errno);
    }
    if (problem.empty() && ::rename(partPath.c_str(), target.place.c_str()) != 0) {
        problem = "cannot put the new file in its place: " + SystemReason(errno);
    }
    if (!problem.empty()) {
        ::unlink(partPath.c_str());
    }
    return problem;
}

}  // namespace

std::string FileWriter::Write(const std::string& path, std::span<const std::uint8_t> bytes,
                              unsigned newFileMode) {
    const Target target = Examine(path);
    switch (target.kind) {
        case Target::Kind::Refused:
            return target.reason;
        case Target::Kind::InPlace:
            return WriteInPlace(path, bytes);
        case Target::Kind::Replace:
            return Replace(target, bytes, static_cast<mode_t>(newFileMode));
    }
    return "";
}

std::string FileWriter::Check(const std::string& path) {
    const Target target = Examine(path);
    if (target.kind == Target::Kind::Refused) {
        return target.reason;
    }
    // An existing file or device is opened for writing without being truncated (nor waiting for
    // a pipe's reader), so nothing in it is lost.
    if (target.kind == Target::Kind::InPlace || target.exists) {
        const int file =
            ::open(target.kind == Target::Kind::InPlace ? path.c_str() : target.place.c_str(),
                   O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (file < 0) {
            return SystemReason(errno);
        }
        ::close(file);
    }
    if (target.kind == Target::Kind::Replace) {
        std::string partPath;
        const int file = CreatePart(target.place, partPath);
        if (file < 0) {
            return "cannot make a new file in the folder '" + FolderOf(target.place) +
                   "': " + SystemReason(errno);
        }
        ::close(file);
        ::unlink(partPath.c_str());
    }
    return "";
}

}  // namespace engine
