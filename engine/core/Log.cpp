/*
 * Turns each message into a bounded, escaped LogEntry and hands it down a stack of sinks. The
 * logging calls all end in Write, which runs CutMessage once, so sinks and standard error receive
 * the same text. LogCapture is itself a sink, installed by its constructor and removed by its
 * destructor.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

struct SinkEntry {
    int token;
    Log::Sink sink;
    bool passThrough;
};

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

void WriteToStderr(const LogEntry& entry) {
    std::fprintf(stderr, "[%s] %s\n", Log::LevelName(entry.level), entry.message.c_str());
}

constexpr std::size_t kEscapeBytes = 6;  // \u00XX

// Bytes from 0x80 up are not escaped, so multi-byte UTF-8 characters pass through unchanged.
bool Escaped(char c) noexcept {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20u && c != '\n') || byte == 0x7Fu;
}

// Must agree with what AppendEscaped writes, because CutMessage budgets with it: a tab costs 6
// bytes, a letter 1.
std::size_t ShownBytes(char c) noexcept {
    return Escaped(c) ? kEscapeBytes : 1;
}

// The size of `text` with its control characters escaped.
std::size_t ShownSize(std::string_view text) noexcept {
    std::size_t shown = 0;
    for (const char c : text) {
        shown += ShownBytes(c);
    }
    return shown;
}

void AppendEscaped(std::string& out, std::string_view text) {
    constexpr char kDigits[] = "0123456789abcdef";
    for (const char c : text) {
        if (!Escaped(c)) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        const char escape[kEscapeBytes] = {
            '\\', 'u', '0', '0', kDigits[byte >> 4u], kDigits[byte & 0xFu]};
        out.append(escape, kEscapeBytes);
    }
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(ShownSize(text));
    AppendEscaped(out, text);
    return out;
}

std::string CutMessage(std::string_view message) {
    // The limit applies to the escaped size: 1000 NUL bytes would show as 6000, so that message is
    // cut.
    if (ShownSize(message) <= kMaxMessageBytes) {
        return EscapeControlCharacters(message);
    }
    // Room for the marker with the longest count it can hold; the start gets three quarters of
    // the rest: it says what failed and where. Both ends are measured as shown, escapes included,
    // and cut between bytes of the message, so that no escape is split.
    constexpr std::string_view kBefore = " ... (cut ";
    constexpr std::string_view kAfter = " bytes) ... ";
    constexpr std::size_t kLongestCount = 20;
    constexpr std::size_t kRoom = kMaxMessageBytes - kBefore.size() - kLongestCount - kAfter.size();
    // The marker texts take 10 and 12 bytes and the count up to 20, leaving 4054 of 4096: 3040 for
    // the start and 1014 for the end.
    constexpr std::size_t kHeadRoom = kRoom * 3 / 4;
    constexpr std::size_t kTailRoom = kRoom - kHeadRoom;
    const auto continuation = [&](std::size_t at) {
        return (static_cast<unsigned char>(message[at]) & 0xC0u) == 0x80u;
    };
    std::size_t headEnd = 0;
    // No bounds check is needed here or in the tail loop: the message shows as more than
    // kMaxMessageBytes, so each budget runs out before the text does, and the two parts cannot
    // meet.
    for (std::size_t used = 0; used + ShownBytes(message[headEnd]) <= kHeadRoom; ++headEnd) {
        used += ShownBytes(message[headEnd]);
    }
    // A cut that lands on a continuation byte backs up to the character's first byte, leaving the
    // whole character out. The tail moves forward instead, so both adjustments only shrink the
    // result and it stays within the limit.
    while (headEnd > 0 && continuation(headEnd)) {
        --headEnd;
    }
    std::size_t tailStart = message.size();
    for (std::size_t used = 0; used + ShownBytes(message[tailStart - 1]) <= kTailRoom;
         --tailStart) {
        used += ShownBytes(message[tailStart - 1]);
    }
    while (tailStart < message.size() && continuation(tailStart)) {
        ++tailStart;
    }
    std::string cut;
    cut.reserve(kMaxMessageBytes);
    AppendEscaped(cut, message.substr(0, headEnd));
    cut.append(kBefore).append(std::to_string(tailStart - headEnd)).append(kAfter);
    AppendEscaped(cut, message.substr(tailStart));
    return cut;
}

const char* Log::LevelName(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// The walk ends at the first sink without passThrough, so standard error gets the entry only when
// every sink passes it on. A LogCapture without echo therefore also hides messages from the sinks
// installed before it.
void Log::Write(LogLevel level, std::string_view message) {
    const LogEntry entry{level, CutMessage(message)};
    auto& sinks = Sinks();
    for (auto it = sinks.rbegin(); it != sinks.rend(); ++it) {
        // Copy: a sink may push or pop sinks.
        Sink sink = it->sink;
        const bool passThrough = it->passThrough;
        sink(entry);
        if (!passThrough) {
            return;
        }
    }
    WriteToStderr(entry);
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::Exception(const std::exception& error) {
    Write(LogLevel::Exception, error.what());
}

// A null pointer logs nothing. Rethrowing is how the stored exception's type is recovered; one not
// derived from std::exception has no message to read and is logged with a fixed text.
void Log::Exception(const std::exception_ptr& error) {
    if (!error) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Write(LogLevel::Exception, "unknown exception");
    }
}

// Tokens count up from 1 and are not reused, so PopSink can take a sink out of the middle of the
// stack, and popping the same token twice does nothing more.
int Log::PushSink(Sink sink, bool passThrough) {
    static int next = 1;
    const int token = next++;
    Sinks().push_back(SinkEntry{token, std::move(sink), passThrough});
    return token;
}

void Log::PopSink(int token) {
    std::erase_if(Sinks(), [token](const SinkEntry& e) { return e.token == token; });
}

// The sink holds this object's address, so the capture must stay where it was built. entries_ is
// declared before token_ and so already exists when the sink is installed.
LogCapture::LogCapture(bool echo)
    : token_(Log::PushSink([this](const LogEntry& e) { entries_.push_back(e); }, echo)) {}

LogCapture::~LogCapture() {
    Log::PopSink(token_);
}

// Matches the level exactly, not that level and above, and keeps the order of logging.
std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.level == level) {
            out.push_back(e.message);
        }
    }
    return out;
}

int LogCapture::Count(LogLevel level, std::string_view contains) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(contains) != std::string::npos;
    }));
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    });
}

}  // namespace engine
