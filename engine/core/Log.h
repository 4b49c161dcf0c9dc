#pragma once
// Process-wide log. Messages go to every installed sink, newest sink first; with no sink they go
// to standard error. Tests capture what was logged with LogCapture.

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

// The most bytes of one message that the log passes on and a crash report keeps, what it quotes
// from content included: about a screen of text.
inline constexpr std::size_t kMaxMessageBytes = 4096;

// `text` with its control characters (the bytes 0x00 to 0x1F and 0x7F) written as JSON writes
// them, \u0000 to \u001f and \u007f, except the newline. A message quoting content keeps its
// whole length so, through every C string on its way (an exception's what(), a printf of it)
// where a NUL would end it, and a terminal shows it as it is rather than obeying what it quotes
// (a carriage return, an escape sequence). The newline stays: messages that list several problems
// (an animator controller's) give each its own line. Nothing else changes, a backslash neither:
// escaping a text twice gives the same text.
std::string EscapeControlCharacters(std::string_view text);

// A message as the log passes it on and a crash report keeps it: with its control characters
// escaped (EscapeControlCharacters), whole when that fits in kMaxMessageBytes. A longer one keeps
// its start and its end (where an error began, and what went wrong at the bottom of a chain of
// loads) around " ... (cut <n> bytes) ... ", n counting the message's own bytes left out, in
// kMaxMessageBytes at most, and never splits a UTF-8 character or an escape.
std::string CutMessage(std::string_view message);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Logs an exception with its message (what()).
    static void Exception(const std::exception& error);
    static void Exception(const std::exception_ptr& error);

    static void Write(LogLevel level, std::string_view message);

    // Sinks are a stack: the newest one receives messages; with passThrough it forwards them on.
    static int PushSink(Sink sink, bool passThrough = false);
    static void PopSink(int token);

    static const char* LevelName(LogLevel level) noexcept;
};

// Records every message logged during its lifetime (and keeps them from standard error unless
// echo is set).
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const noexcept { return entries_; }
    std::vector<std::string> Messages(LogLevel level) const;
    // Number of entries of the level whose message contains the text.
    int Count(LogLevel level, std::string_view contains = {}) const;
    bool Contains(std::string_view text) const;
    void Clear() noexcept { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int token_;
};

}  // namespace engine
