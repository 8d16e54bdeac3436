#include "core/KVDebug.h"

#include <gtest/gtest.h>

#include "core/KVUtility.h"
#include "engine/Log.h"

TEST(KVDebugTest, SilentUntilInitialisedAndOutsideTheDevelopmentBuild) {
    KVDebug::ResetForTests();
    LogCapture capture;
    KVDebug::Log("before");
    KVDebug::LogError("before error");
    EXPECT_TRUE(capture.Entries().empty());

    KVDebug::InitialiseDebugLogs();
    KVDebug::Log("info line");
    KVDebug::LogWarning("warning line");
    KVDebug::LogError("error line");
#ifdef HOPLARK_DEV_BUILD
    EXPECT_TRUE(KVDebug::isDevBuild);
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.Entries()[2].level, LogLevel::Error);
#else
    EXPECT_FALSE(KVDebug::isDevBuild);
    // Even a forced flag writes nothing in a store build.
    KVDebug::isDevBuild = true;
    KVDebug::LogError("forced");
    EXPECT_TRUE(capture.Entries().empty());
#endif
    KVDebug::ResetForTests();
}

TEST(KVUtilityTest, CubicBezierEndsAndMidpoint) {
    const Vector3 start{0, 0, 0}, one{0, 3, 0}, two{3, 3, 0}, end{3, 0, 0};
    EXPECT_EQ(KVUtility::CubicBezier(start, one, two, end, 0.0f), start);
    EXPECT_EQ(KVUtility::CubicBezier(start, one, two, end, 1.0f), end);
    EXPECT_EQ(KVUtility::CubicBezier(start, one, two, end, 0.5f), Vector3(1.5f, 2.25f, 0.0f));
}
