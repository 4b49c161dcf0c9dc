/*
 * Runs FileWriter against real files, links and devices, and checks the text it returns: an empty
 * string for success, otherwise the reason for the failure. Most cases call Check first and then
 * Write on the same path, since Check has to foresee what it can without changing anything.
 * Afterwards they read the target back and list the folder, so a stray temporary file or a
 * replaced link fails the test as surely as wrong contents do. The case for a write cut short runs
 * in a child process, because the limit it needs applies to the whole process.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/FileWriter.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Each case in a folder of its own under the system's temporary folder, removed afterwards.
class FileWriterTest : public ::testing::Test {
protected:
    // Every name under the folder, relative to it, sorted: what a write left behind.
    std::vector<std::string> Left() const {
        // The walk lists a symbolic link under its own name and does not descend through it.
        // Sorting is needed because directory order is unspecified.
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            names.push_back(entry.path().lexically_relative(folder).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must stay declared before folder, which is initialised from it; members are built in
    // declaration order.
    CodeBase::Testing::TestFolder scratch{"filewriter"};
    const fs::path folder = scratch.Path();
};

TEST_F(FileWriterTest, MakesANewFileAndReplacesAnExistingOneKeepingItsPermissions) {
    const fs::path fresh = folder / "new.png";
    EXPECT_EQ(FileWriter::Check(fresh.string()), "");
    EXPECT_EQ(FileWriter::Write(fresh.string(), Bytes("first")), "");
    EXPECT_EQ(ReadAll(fresh), "first");

    // The old text is longer than the new on purpose. Overwriting without truncating would leave
    // "secondlier shot that was longer".
    const fs::path existing = folder / "old.png";
    std::ofstream(existing) << "an earlier shot that was longer";
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
    // that loses the old mode shows.
    fs::permissions(existing,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FileWriter::Check(existing.string()), "");
    EXPECT_EQ(ReadAll(existing), "an earlier shot that was longer") << "the check changes nothing";
    EXPECT_EQ(FileWriter::Write(existing.string(), Bytes("second")), "");
    EXPECT_EQ(ReadAll(existing), "second");
    EXPECT_EQ(fs::status(existing).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Left(), (std::vector<std::string>{"new.png", "old.png"}));
}

TEST_F(FileWriterTest, ALinkStaysALinkAndTheFileItLeadsToIsReplaced) {
    fs::create_directories(folder / "shots");
    std::ofstream(folder / "shots" / "last.png") << "an earlier shot";
    fs::create_symlink("shots/last.png", folder / "link.png");
    // Two hops, chain.png to link.png to shots/last.png. Following only the first would replace
    // link.png with a regular file.
    fs::create_symlink("link.png", folder / "chain.png");

    EXPECT_EQ(FileWriter::Check((folder / "chain.png").string()), "");
    EXPECT_EQ(FileWriter::Write((folder / "chain.png").string(), Bytes("new shot")), "");
    EXPECT_EQ(ReadAll(folder / "shots" / "last.png"), "new shot");
    EXPECT_TRUE(fs::is_symlink(folder / "link.png"));
    EXPECT_TRUE(fs::is_symlink(folder / "chain.png"));
    EXPECT_EQ(fs::read_symlink(folder / "link.png"), "shots/last.png");
    EXPECT_EQ(Left(),
              (std::vector<std::string>{"chain.png", "link.png", "shots", "shots/last.png"}));
}

TEST_F(FileWriterTest, ADeviceIsWrittenInPlaceAndOneThatRefusesTheBytesFailsTheWrite) {
    EXPECT_EQ(FileWriter::Check("/dev/null"), "");
    EXPECT_EQ(FileWriter::Write("/dev/null", Bytes("nothing")), "");
    // Replacing the path by a new file would leave a regular file here instead of the device node.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    EXPECT_EQ(FileWriter::Check("/dev/full"), "") << "a full disk shows only as it is written";
    EXPECT_EQ(FileWriter::Write("/dev/full", Bytes("no room")), "No space left on device");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    // A link to a device writes the device, not a file beside the link.
    fs::create_symlink("/dev/full", folder / "full");
    EXPECT_EQ(FileWriter::Write((folder / "full").string(), Bytes("no room")),
              "No space left on device");
    EXPECT_EQ(Left(), std::vector<std::string>{"full"});
}

// A file-size limit cuts the write short, as a full disk does.
TEST_F(FileWriterTest, AWriteCutShortLeavesTheEarlierFileAsItWas) {
    const fs::path existing = folder / "shot.png";
    std::ofstream(existing) << "an earlier shot";
    // The child has its own copy of memory, so the reason has to come back through a pipe.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // The size limit is set in a child because it would otherwise hold for the rest of the test
    // run, and a lowered hard limit cannot be raised again without privilege.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const rlimit limit{1024, 1024};
        // By default SIGXFSZ kills the process. When it is ignored, the write past the limit fails
        // with EFBIG, whose text is "File too large".
        std::signal(SIGXFSZ, SIG_IGN);
        // The child leaves by _exit on each path, so the fixture's destructors do not run there
        // and remove the folder the parent still checks. Exit code 2 means the limit was not set,
        // 3 that the reason was not sent.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(2);
        }
        // 65536 bytes against a limit of 1024, so the failure comes after the writing has begun.
        const std::string reason =
            FileWriter::Write(existing.string(), std::vector<std::uint8_t>(64 * 1024, 7));
        const bool sent =
            ::write(pipe[1], reason.data(), reason.size()) == static_cast<ssize_t>(reason.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipe[1]);
    std::string reason;
    char buffer[256];
    // The read returns 0 only when no write end is open, which is why the parent closes its own
    // copy before this loop.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        reason.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(ReadAll(existing), "an earlier shot");
    EXPECT_EQ(Left(), std::vector<std::string>{"shot.png"}) << "the cut new file is removed";
}

TEST_F(FileWriterTest, APathThatCannotBeWrittenIsRefusedWithTheReasonAndNothingIsMade) {
    std::ofstream(folder / "file") << "x";
    fs::create_symlink("nowhere.png", folder / "dangling.png");
    struct Case {
        fs::path path;
        std::string reason;
    };
    // The expected reasons mix the writer's own wording with the system's error text. The last
    // name, 300 characters, exceeds the 255 bytes common file systems allow.
    const std::vector<Case> cases = {
        {folder / "missing" / "shot.png",
         "the folder '" + (folder / "missing").string() + "' does not exist"},
        {folder, "it is a folder"},
        {folder / "file" / "shot.png", "Not a directory"},
        {folder / "dangling.png", "it is a symbolic link that leads nowhere"},
        {folder / std::string(300, 'x'), "File name too long"},
    };
    // Both calls must give the same reason, so a caller can rely on Check to report these cases
    // before there is anything to write.
    for (const Case& c : cases) {
        EXPECT_EQ(FileWriter::Check(c.path.string()), c.reason) << c.path;
        EXPECT_EQ(FileWriter::Write(c.path.string(), Bytes("shot")), c.reason) << c.path;
    }
    EXPECT_EQ(Left(), (std::vector<std::string>{"dangling.png", "file"}));
    EXPECT_EQ(ReadAll(folder / "file"), "x");
}

}  // namespace
}  // namespace engine
