#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TestResets.h"

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The one log sink of the process. Writes go to stderr unless a sink or a capture is installed.
// Called from the main thread; worker tasks post their messages through the main-thread queue.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static bool DebugEnabled() { return Enabled(LogLevel::Debug); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Replaces the output sink; an empty sink restores stderr.
    static void SetSink(Sink sink);
    // Lines below this level are dropped before reaching the sink (captures still see them).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // True when a line of this level would reach the sink, a capture or a listener; callers that
    // build a message only to log it check this first.
    static bool Enabled(LogLevel level);
    static const char* LevelName(LogLevel level);
};
HOPLARK_TEST_RESET(Engine, Log, [] { Log::SetSink(nullptr); Log::SetMinimumLevel(LogLevel::Info); });

// Hears every log line (all levels) written while it is alive; several may listen at once, each
// called in the order they started listening. Called on the writing thread after the lock is
// released; lines a listener writes itself do not reach the listeners again. Move-only token.
class LogListener {
public:
    using Callback = std::function<void(const LogEntry&)>;
    LogListener() = default;
    explicit LogListener(Callback callback);
    ~LogListener();
    LogListener(LogListener&& other) noexcept;
    LogListener& operator=(LogListener&& other) noexcept;
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

    bool Active() const { return id != 0; }
    // Stops listening now.
    void Release();

private:
    std::size_t id = 0;
};

// Records every log line written while it is alive (nested captures all record). For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    // True when some line contains the text.
    bool Contains(std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    std::size_t CountLevel(LogLevel level) const;
    void Clear() { entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries;
};
