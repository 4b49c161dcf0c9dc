// The game's executable, started as a player starts it: its exit status, what it says on standard
// error and the files it writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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
using Outcome = ProcessOutcome;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test runs the game in a folder of its own, removed afterwards.
class GameExecutableTest : public ::testing::Test {
protected:
    // Runs the game with `arguments` in `folder`, in this process's environment changed by
    // `environment` (a value of nullopt removes the variable). Offscreen unless told otherwise.
    // With `fileSizeLimit`, no file the game writes can grow past that many bytes: a write beyond
    // fails (SIGXFSZ is ignored) as on a full disk.
    Outcome Run(const std::vector<std::string>& arguments,
                std::map<std::string, std::optional<std::string>> environment = {{"SDL_VIDEODRIVER",
                                                                                  "offscreen"}},
                std::optional<std::uint64_t> fileSizeLimit = std::nullopt) {
        environment.emplace("SDL_AUDIODRIVER", "dummy");
        return RunProcess(
            ProcessRun{program, arguments, std::move(environment), folder, fileSizeLimit});
    }

    // The files the run left in its folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    TestFolder scratch{"game_app"};
    const std::filesystem::path folder = scratch.Path();
    // The game started; a copy elsewhere reads the "content" folder beside it.
    std::string program = BONEFALL_GAME_EXECUTABLE;
};

TEST_F(GameExecutableTest, AFlagWithoutItsValueStopsTheStartWithTheUsage) {
    const Outcome outcome = Run({"--screenshot", "--device", "--frames", "2"});
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_NE(outcome.err.find("option '--screenshot' needs a value, not '--device'"),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("Usage: "), std::string::npos) << outcome.err;
    EXPECT_TRUE(Files().empty()) << "no file named '--device' is written: " << Files().front();
}

TEST_F(GameExecutableTest, AScreenshotThatCannotBeWrittenStopsTheStartBeforeTheFirstFrame) {
    const std::string path = (folder / "missing" / "shot.png").string();
    const Outcome outcome = Run({"--frames", "2", "--screenshot", path});
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_NE(outcome.err.find("--screenshot: '" + path + "' cannot be written: the folder"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.err.find("not written"), std::string::npos)
        << "no frame ran: " << outcome.err;
}

TEST_F(GameExecutableTest, AScreenshotThatFailsAsItIsWrittenFailsTheRunWithThePathAndTheReason) {
    const Outcome outcome = Run({"--frames", "2", "--screenshot", "/dev/full"});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find("'/dev/full' not written"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("No space left on device"), std::string::npos) << outcome.err;
}

TEST_F(GameExecutableTest, AScreenshotCutShortLeavesTheEarlierFileWholeAndNothingElse) {
    std::ofstream(folder / "shot.png") << "an earlier shot";
    // Far less than any frame of the game takes as a PNG.
    const Outcome outcome = Run({"--frames", "2", "--screenshot", "shot.png"},
                                {{"SDL_VIDEODRIVER", "offscreen"}}, 4096);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find("'shot.png' not written"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("File too large"), std::string::npos) << outcome.err;
    const std::string kept = ReadAll(folder / "shot.png");
    EXPECT_TRUE(kept == "an earlier shot") << "the earlier file now holds " << kept.size()
                                           << " bytes, from '" << kept.substr(0, 4) << "'";
    EXPECT_EQ(Files(), std::vector<std::string>{"shot.png"}) << "no part-written file is left";
}

TEST_F(GameExecutableTest, ARunWritesItsScreenshotAndSaysNothingWhenOffscreenWasChosen) {
    const Outcome outcome =
        Run({"--frames", "2", "--fixed-dt", "0.02", "--screenshot", "shot.png"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(ReadAll(folder / "shot.png").substr(1, 3), "PNG");
    EXPECT_EQ(outcome.err.find("offscreen"), std::string::npos)
        << "SDL_VIDEODRIVER chose the driver: no word of a fallback: " << outcome.err;
}

// The lines of standard error that speak of rendering offscreen.
std::vector<std::string> OffscreenLines(const std::string& err) {
    std::vector<std::string> told;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("offscreen") != std::string::npos) {
            told.push_back(line);
        }
    }
    return told;
}

TEST_F(GameExecutableTest, WithoutADisplayTheRunSaysInOneLineThatItIsOffscreenAndHowItEnds) {
    const std::map<std::string, std::optional<std::string>> headless = {
        {"SDL_VIDEODRIVER", std::nullopt},
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt}};
    const Outcome outcome = Run({"--frames", "1"}, headless);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> told = OffscreenLines(outcome.err);
    ASSERT_EQ(told.size(), 1u) << "the fallback is told in one line: '" << outcome.err << "'";
    EXPECT_NE(told[0].find("no display"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("--frames"), std::string::npos)
        << "the line says what ends the run: " << told[0];
}

// An ssh session without forwarding: DISPLAY names a server that is not there.
TEST_F(GameExecutableTest, ADisplayThatCannotBeReachedIsToldInOneLineLikeNoDisplay) {
    int number = 97;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
        ++number;
    }
    const std::string display = ":" + std::to_string(number);
    const Outcome outcome = Run({"--frames", "1"}, {{"SDL_VIDEODRIVER", std::nullopt},
                                                    {"DISPLAY", display},
                                                    {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> told = OffscreenLines(outcome.err);
    ASSERT_EQ(told.size(), 1u) << "the fallback is told in one line: '" << outcome.err << "'";
    EXPECT_NE(told[0].find("DISPLAY '" + display + "'"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("--frames"), std::string::npos) << told[0];
}

// A broken content file may quote a huge text from itself; the start's message stays readable.
TEST_F(GameExecutableTest, AStartThatFailsOnHugeContentSaysSoInAMessageOfReadableSize) {
    const std::filesystem::path copy = folder / "game";
    std::filesystem::copy_file(program, copy);
    program = copy.string();
    std::filesystem::create_directories(folder / "content");
    const std::string key(1 << 20, 'x');  // listed twice: the second entry is refused
    std::ofstream(folder / "content" / "catalogue.json")
        << R"({"assets": [{"key": ")" << key
        << R"(", "guid": "g1", "type": "Template", "file": "Hero.json"}, {"key": ")" << key
        << R"(", "guid": "g2", "type": "Template", "file": "Hero.json"}]})";
    const Outcome outcome = Run({"--frames", "1"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("catalogue.json"), std::string::npos) << outcome.err.substr(0, 300);
    EXPECT_NE(outcome.err.find("(cut "), std::string::npos) << outcome.err.substr(0, 300);
    EXPECT_LT(outcome.err.size(), 10000u);
}

}  // namespace
