/*
 * Checks who hears a log line: the sink, captures and listeners. A LogListener hears lines from
 * its construction until it is released or destroyed, and the tests record what arrives and in
 * which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

TEST(LogListenerTest, SeveralListenInOrderUntilTheirTokensGo) {
    std::vector<std::string> heard;
    LogListener first([&](const LogEntry& e) { heard.push_back("first " + e.message); });
    {
        LogListener second([&](const LogEntry& e) { heard.push_back("second " + e.message); });
        Log::Debug("a");  // below the sink's level, still heard
        // The move hands over the registration: "b" is heard once by the second listener, still
        // after the first, and ends with this block.
        LogListener moved = std::move(second);
        EXPECT_FALSE(second.Active());
        Log::Warning("b");
    }
    Log::Error("c");
    first.Release();
    Log::Error("d");
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "second a", "first b", "second b", "first c"}));
}

TEST(LogListenerTest, ALineWrittenByAListenerDoesNotComeBackToTheListeners) {
    int calls = 0;
    LogCapture capture;
    LogListener echo([&](const LogEntry& e) {
        ++calls;
        // Without protection this line would call the listener again without end. The capture
        // still receives it.
        Log::Info("echo of " + e.message);
    });
    Log::Warning("x");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.Contains("echo of x"));
}

TEST(LogListenerTest, DebugLinesAreEnabledOnlyWhenTheSinkACaptureOrAListenerHearsThem) {
    Log::SetMinimumLevel(LogLevel::Info);
    std::vector<std::string> sunk;
    // The sink follows the minimum level, so "dropped" and "captured" never reach it; only the
    // line written after the level is lowered does.
    Log::SetSink([&](const LogEntry& e) { sunk.push_back(e.message); });
    EXPECT_FALSE(Log::DebugEnabled());
    EXPECT_TRUE(Log::Enabled(LogLevel::Info));
    Log::Debug("dropped");
    {
        LogListener listener([](const LogEntry&) {});
        // An open listener is enough to enable debug lines, even one that ignores them.
        EXPECT_TRUE(Log::DebugEnabled());
    }
    EXPECT_FALSE(Log::DebugEnabled());
    {
        LogCapture capture;
        EXPECT_TRUE(Log::DebugEnabled());
        Log::Debug("captured");
        EXPECT_TRUE(capture.Contains("captured"));
    }
    Log::SetMinimumLevel(LogLevel::Debug);
    EXPECT_TRUE(Log::DebugEnabled());
    Log::Debug("sunk");
    EXPECT_EQ(sunk, (std::vector<std::string>{"sunk"}));
}
