#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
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
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard<std::mutex> lock(LogMutex());
    LogEntry entry{level, std::string(message)};
    for (LogCapture* capture : Captures()) capture->entries.push_back(entry);
    if (level < MinLevel()) return;
    if (CurrentSink()) {
        CurrentSink()(entry);
    } else {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    }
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
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(LogMutex());
    auto& list = Captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t LogCapture::Count(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    }));
}

std::size_t LogCapture::CountLevel(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}
