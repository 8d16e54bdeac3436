/*
 * Hands each log line to the captures, then to the sink or stderr, then to the listeners; the
 * minimum level filters only the sink and stderr. One mutex guards the shared state, which lives
 * in function-local statics so that it exists at first use, even during static initialisation. The
 * sink runs with that mutex held and so must not call back into Log, while listeners run after it
 * is released and may.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
struct ListenerSlot {
    std::size_t id;
    // Shared so that Write can copy the pointer under the lock and call it afterwards: the
    // callback stays alive even if its listener is released in between.
    std::shared_ptr<LogListener::Callback> callback;
};
std::vector<ListenerSlot>& Listeners() {
    static std::vector<ListenerSlot> listeners;
    return listeners;
}
std::size_t& NextListenerId() {
    // Starts at 1 because an id of 0 marks a token that is not listening.
    static std::size_t next = 1;
    return next;
}
// One flag per thread, so a listener running on one thread does not silence lines written by
// another.
thread_local bool insideListener = false;
}  // namespace

namespace {
// Caller holds the log mutex.
bool HeardLocked(LogLevel level) { return level >= MinLevel() || !Captures().empty() || !Listeners().empty(); }
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    {
        // A first look that spares copying the message when nobody would hear it. The lock is
        // dropped before the copy, so the level is tested again below.
        std::lock_guard<std::mutex> lock(LogMutex());
        if (!HeardLocked(level)) return;
    }
    LogEntry entry{level, std::string(message)};
    std::vector<std::shared_ptr<LogListener::Callback>> listeners;
    {
        std::lock_guard<std::mutex> lock(LogMutex());
        for (LogCapture* capture : Captures()) capture->entries.push_back(entry);
        if (!insideListener)
            for (const ListenerSlot& slot : Listeners()) listeners.push_back(slot.callback);
        if (level >= MinLevel()) {
            if (CurrentSink()) CurrentSink()(entry);
            else std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
        }
    }
    if (listeners.empty()) return;
    // While this is set, a line written by a callback still reaches captures and the sink but
    // collects no listeners, which stops endless recursion.
    insideListener = true;
    for (const auto& callback : listeners) (*callback)(entry);
    insideListener = false;
}

LogListener::LogListener(Callback callback) {
    std::lock_guard<std::mutex> lock(LogMutex());
    id = NextListenerId()++;
    Listeners().push_back({id, std::make_shared<Callback>(std::move(callback))});
}

LogListener::~LogListener() { Release(); }

// Only the id moves. The slot stays where it is in the list, so the calling order is kept, and the
// emptied token's destructor does nothing.
LogListener::LogListener(LogListener&& other) noexcept : id(other.id) { other.id = 0; }

LogListener& LogListener::operator=(LogListener&& other) noexcept {
    if (this != &other) {
        // The slot held so far must go first: once its id is overwritten, no token could remove
        // it.
        Release();
        id = other.id;
        other.id = 0;
    }
    return *this;
}

void LogListener::Release() {
    if (id == 0) return;
    std::lock_guard<std::mutex> lock(LogMutex());
    auto& list = Listeners();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const ListenerSlot& s) { return s.id == id; }), list.end());
    id = 0;
}

void Log::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(LogMutex());
    CurrentSink() = std::move(sink);
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(LogMutex());
    MinLevel() = level;
}

LogLevel Log::MinimumLevel() {
    std::lock_guard<std::mutex> lock(LogMutex());
    return MinLevel();
}

bool Log::Enabled(LogLevel level) {
    std::lock_guard<std::mutex> lock(LogMutex());
    // Takes the lock here because HeardLocked expects it held; the mutex is not recursive, so code
    // already holding it must call HeardLocked directly.
    return HeardLocked(level);
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(LogMutex());
    // The list keeps this object's address, so a capture must stay in place until its destructor
    // removes it. Removal is by address, so nested captures may end in any order.
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(LogMutex());
    auto& list = Captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a message holding the text twice adds one, and an empty text
// matches every line.
std::size_t LogCapture::Count(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    }));
}

std::size_t LogCapture::CountLevel(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}
