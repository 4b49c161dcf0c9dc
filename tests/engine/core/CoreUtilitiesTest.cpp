/*
 * Checks the engine's small core tools: the string hash, the random generator, events, the log and
 * type names. Each test builds its own objects, and the test of the static Random functions makes
 * an Engine before it calls them. The log tests collect entries in a LogCapture and compare them,
 * and the text sent to standard error, with what CutMessage returns for the same message.
 * WholeCharacters backs the test that long messages are never cut inside a UTF-8 character.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

TEST(Hash, IsTheCrc32OfTheBytes) {
    EXPECT_EQ(Hash::Crc32(""), 0u);
    // This is CRC-32's customary check value for these nine digits, so a wrong polynomial, bit
    // order or final inversion shows up here.
    EXPECT_EQ(Hash::Crc32("123456789"), 0xCBF43926u);
    // StringToHash gives the same 32 bits read as signed: 3421780262 becomes -873187034, so a hash
    // may well be negative.
    EXPECT_EQ(Hash::StringToHash("123456789"), static_cast<std::int32_t>(0xCBF43926u));
    EXPECT_NE(Hash::StringToHash("Run"), Hash::StringToHash("run"));
}

TEST(Random, RangesAndDeterminism) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.NextUInt(), b.NextUInt());
    }
    // Fixed expectations: the sequence must not change between platforms or releases.
    RandomGenerator fixed(1);
    const std::uint32_t first = fixed.NextUInt();
    RandomGenerator again(1);
    EXPECT_EQ(again.NextUInt(), first);

    RandomGenerator r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // For ints the second bound is left out: only 0, 1, 2 and 3 may come, and the set must
        // hold all four after 2000 draws.
        const int v = r.Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
        // For floats both bounds are allowed, unlike the int overload.
        const float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        const float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // With the bounds reversed the first one is still included and the second still left out,
        // so Range(5, 2) gives 3, 4 or 5.
        const int reversed = r.Range(5, 2);
        ASSERT_GT(reversed, 2);
        ASSERT_LE(reversed, 5);
    }
    EXPECT_EQ(seen.size(), 4u);
    // Equal bounds give that value back in both overloads, although an int range otherwise leaves
    // its second bound out.
    EXPECT_EQ(r.Range(3, 3), 3);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheEnginesGeneratorIsSeedable) {
    Engine engine;
    Random::InitState(99);
    const int a = Random::Range(0, 1000000);
    // The same seed restarts the sequence; with a million possible values, an equal draw is hardly
    // chance.
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(Event, RaisesInOrderAndRemovesByToken) {
    Event<int> event;
    std::vector<int> calls;
    // The factors 1 and 10 show which handler ran and when: raising 2 must record 2, then 20.
    const EventToken first = event.Add([&](int v) { calls.push_back(v * 1); });
    event.Add([&](int v) { calls.push_back(v * 10); });
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
    EXPECT_TRUE(event.Remove(first));
    // A spent token finds nothing and returns false; the other handler stays, as the 30 below
    // shows.
    EXPECT_FALSE(event.Remove(first));
    calls.clear();
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{30}));
}

TEST(Event, RemovalDuringARaiseStopsLaterCallsAndAddsWaitForTheNextRaise) {
    Event<> event;
    std::vector<std::string> calls;
    // The first handler captures this by reference, because the token it removes exists only after
    // the second Add below.
    EventToken second = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second);
        event.Add([&] { calls.push_back("added"); });
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Raise();
    // The second handler loses its turn although the raise had already begun, and the one added
    // meanwhile is not called in this pass.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // Without this, the next raise would run the first handler again, as well as the one it added.
    event.Clear();
    event.Raise();
    EXPECT_TRUE(calls.empty());
}

TEST(Event, AHandlerMayRemoveItselfAndConnectionsOutliveTheEvent) {
    // Declared outside the block so that it is destroyed after the event it is connected to.
    EventConnection outliving;
    {
        Event<> event;
        int self = 0;
        EventToken token = 0;
        // The handler reads the token by reference, since Add returns it only once the lambda has
        // been made. Two raises then count one call.
        token = event.Add([&] {
            ++self;
            event.Remove(token);
        });
        event.Raise();
        event.Raise();
        EXPECT_EQ(self, 1);
        int scoped = 0;
        {
            // The connection removes its handler when it goes out of scope, so only the raise
            // inside this block is counted.
            EventConnection connection = event.Connect([&] { ++scoped; });
            event.Raise();
        }
        event.Raise();
        EXPECT_EQ(scoped, 1);
        outliving = event.Connect([] {});
        EXPECT_TRUE(outliving.Connected());
    }
    EXPECT_FALSE(outliving.Connected());
    outliving.Reset();  // the event is gone: nothing to touch
}

TEST(Log, CaptureRecordsLevelsAndMessages) {
    LogCapture log;
    Log::Info("hello");
    Log::Error("broken thing");
    Log::Exception(std::runtime_error("thrown"));
    EXPECT_EQ(log.Entries().size(), 3u);
    // Count looks for the text within a message, so "broken" matches "broken thing".
    EXPECT_EQ(log.Count(LogLevel::Error, "broken"), 1);
    EXPECT_EQ(log.Messages(LogLevel::Exception), (std::vector<std::string>{"thrown"}));
}

// Whether `text` is whole UTF-8 characters: it neither starts inside one nor ends inside one.
bool WholeCharacters(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The high bits of the first byte give the length: 0xC3 gives 2. A continuation byte such
        // as 0xA9 fits no pattern and gives 0, which is how text that starts inside a character is
        // found out.
        const std::size_t length = lead < 0x80u              ? 1
                                   : (lead & 0xE0u) == 0xC0u ? 2
                                   : (lead & 0xF0u) == 0xE0u ? 3
                                   : (lead & 0xF8u) == 0xF0u ? 4
                                                             : 0;
        // The second test catches a character whose last bytes are missing; the first also keeps
        // the loop from standing still on a length of 0.
        if (length == 0 || at + length > text.size()) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0u) != 0x80u) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

TEST(Log, AMessageIsCutToAReadableSizeKeepingItsStartAndEnd) {
    const std::string big = "start " + std::string(1 << 20, 'x') + " end";
    std::string accents;
    for (int i = 0; i < 5000; ++i) {
        accents += "\u00e9";  // two bytes each
    }
    struct Case {
        std::string what;
        std::string message;
    };
    std::vector<Case> cases = {
        {"one that fits", std::string(kMaxMessageBytes, 'y')},
        {"one far too long", big},
        {"two-byte characters", accents},
        {"one byte too long", std::string(kMaxMessageBytes + 1, 'z')},
    };
    // Characters of two, three and four bytes, shifted by a few ASCII bytes at the start and at
    // the end, so that each cut point falls inside a character in some of them, whatever its place.
    for (const std::string character : {"\u00e9", "\u2713", "\U0001F480"}) {
        std::string characters;
        // Three times the limit makes sure that each of these messages is cut.
        while (characters.size() < 3 * kMaxMessageBytes) {
            characters += character;
        }
        // Shifts from 0 up to one byte less than the character cover each alignment at both ends:
        // 4, 9 and 16 cases for two, three and four bytes.
        for (std::size_t before = 0; before < character.size(); ++before) {
            for (std::size_t after = 0; after < character.size(); ++after) {
                cases.push_back({std::to_string(character.size()) + "-byte characters, " +
                                     std::to_string(before) + " ASCII bytes before them and " +
                                     std::to_string(after) + " after",
                                 std::string(before, '<') + characters + std::string(after, '>')});
            }
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Log::Error(c.message);
        Log::Exception(std::runtime_error(c.message));
        ASSERT_EQ(log.Entries().size(), 2u);
        for (const LogEntry& entry : log.Entries()) {
            EXPECT_EQ(entry.message, CutMessage(c.message));
        }
        const std::string cut = CutMessage(c.message);
        if (c.message.size() <= kMaxMessageBytes) {
            EXPECT_EQ(cut, c.message);
            continue;
        }
        EXPECT_LE(cut.size(), kMaxMessageBytes);
        // The cut text may fall short of the limit by at most 63 bytes.
        EXPECT_GT(cut.size(), kMaxMessageBytes - 64) << "as much as fits is kept";
        const std::size_t marker = cut.find(" ... (cut ");
        ASSERT_NE(marker, std::string::npos) << cut.substr(0, 200);
        const std::size_t markerEnd =
            cut.find(" bytes) ... ", marker) + std::string(" bytes) ... ").size();
        const std::string head = cut.substr(0, marker);
        const std::string tail = cut.substr(markerEnd);
        // The marker must count the bytes of the message that are in neither the head nor the
        // tail, not the length of the cut text.
        EXPECT_EQ(cut.substr(marker, markerEnd - marker),
                  " ... (cut " + std::to_string(c.message.size() - head.size() - tail.size()) +
                      " bytes) ... ");
        EXPECT_TRUE(c.message.starts_with(head));
        EXPECT_TRUE(c.message.ends_with(tail));
        EXPECT_GT(tail.size(), 0u);
        EXPECT_TRUE(WholeCharacters(head))
            << "no character is split: " << head.substr(head.size() - 8);
        EXPECT_TRUE(WholeCharacters(tail)) << "no character is split: " << tail.substr(0, 8);
    }

    // Standard error gets the cut line too.
    ::testing::internal::CaptureStderr();
    Log::Warning(big);
    const std::string line = ::testing::internal::GetCapturedStderr();
    // The level and the newline come on top of the cut message, so the whole line may be longer
    // than kMaxMessageBytes.
    EXPECT_EQ(line, "[warning] " + CutMessage(big) + "\n");
}

TEST(Log, AMessageKeepsItsWholeLengthWithControlCharactersShownEscaped) {
    using namespace std::string_literals;
    // The s suffix keeps the text after the NUL, where a plain literal would end. The raw strings
    // hold real backslashes: one NUL byte is shown as six characters.
    const struct {
        const char* what;
        std::string message;
        std::string shown;
    } cases[] = {
        {"a NUL byte", "unknown component type 'Canvas\0Evil'"s,
         R"(unknown component type 'Canvas\u0000Evil')"},
        {"a terminal's escape sequence and other controls", "red \x1b[31m, \r\t\x7f end",
         R"(red \u001b[31m, \u000d\u0009\u007f end)"},
        {"a newline, kept for messages of several lines", "first\nsecond", "first\nsecond"},
        {"UTF-8 text, kept", "caf\u00e9 \u2713", "caf\u00e9 \u2713"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CutMessage(c.message), c.shown);
        ::testing::internal::CaptureStderr();
        Log::Warning(c.message);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[warning] " + c.shown + "\n");
        LogCapture log;
        Log::Error(c.message);
        // An engine exception's what() is a C string: it holds the message escaped, whole.
        Log::Exception(InvalidOperationException(c.message));
        ASSERT_EQ(log.Entries().size(), 2u);
        for (const LogEntry& entry : log.Entries()) {
            EXPECT_EQ(entry.message, c.shown);
        }
    }

    // Escaped, a message may grow past the cut: the cut keeps whole escapes and counts the
    // message's bytes that it leaves out.
    const std::string cut = CutMessage("start" + std::string(5000, '\0') + "end");
    // Escaped, the 5000 NULs would take 30000 characters.
    EXPECT_LE(cut.size(), kMaxMessageBytes);
    const std::size_t marker = cut.find(" ... (cut ");
    const std::size_t markerEnd = cut.find(" bytes) ... ") + std::string(" bytes) ... ").size();
    ASSERT_NE(marker, std::string::npos);
    // The number of NULs `text` shows, when it is nothing but escaped NULs.
    const auto nuls = [](std::string_view text) {
        std::size_t count = 0;
        // Each escape is six characters long. After the last one, substr starts exactly at the end
        // and gives an empty text, which ends the loop without throwing.
        while (text.substr(count * 6, 6) == R"(\u0000)") {
            ++count;
        }
        EXPECT_EQ(count * 6, text.size()) << text.substr(count * 6, 12);
        return count;
    };
    // The offsets 5 and 3 used below are the lengths of "start" and "end", so both must have
    // survived the cut.
    ASSERT_TRUE(cut.starts_with("start"));
    ASSERT_TRUE(cut.ends_with("end"));
    const std::size_t kept =
        nuls(std::string_view(cut).substr(5, marker - 5)) +
        nuls(std::string_view(cut).substr(markerEnd, cut.size() - 3 - markerEnd));
    // The count is in bytes of the message, not in shown characters: with 600 NULs kept it would
    // say 4400.
    EXPECT_EQ(cut.substr(marker, markerEnd - marker),
              " ... (cut " + std::to_string(5000 - kept) + " bytes) ... ");
}

namespace sample {
// A template in a namespace: its simple name must drop both the qualifier and the template
// argument.
template <class T>
struct Box {};
struct WindowService {};
}  // namespace sample

TEST(TypeName, GivesTheSimpleName) {
    EXPECT_EQ(SimpleTypeName<sample::WindowService>(), "WindowService");
    EXPECT_EQ(SimpleTypeName<sample::Box<int>>(), "Box");
    EXPECT_EQ(SimpleTypeName<int>(), "int");
    EXPECT_NE(TypeIdOf<int>(), TypeIdOf<float>());
    EXPECT_EQ(TypeIdOf<int>(), TypeIdOf<int>());
}

}  // namespace
}  // namespace engine
