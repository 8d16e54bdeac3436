/*
 * Checks that the debug log stays silent before initialisation, and that afterwards the kind of
 * build decides whether lines are written. Both outcomes are covered by one test, which picks its
 * branch at run time.
 */
#include "core/KVDebug.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "services/KVNativeUtilsManager.h"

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
    if (KVNativeUtilsManager::IsInHouseDevBuild()) {
        EXPECT_TRUE(KVDebug::isDevBuild);
        // Exactly three entries also shows that the two early calls were dropped, not queued;
        // stopping here protects the indexing below.
        ASSERT_EQ(capture.Entries().size(), 3u);
        EXPECT_EQ(capture.Entries()[0].level, LogLevel::Info);
        EXPECT_EQ(capture.Entries()[1].level, LogLevel::Warning);
        EXPECT_EQ(capture.Entries()[2].level, LogLevel::Error);
    } else {
        EXPECT_FALSE(KVDebug::isDevBuild);
        // Even a forced flag writes nothing in a store build.
        KVDebug::isDevBuild = true;
        KVDebug::LogError("forced");
        EXPECT_TRUE(capture.Entries().empty());
    }
    KVDebug::ResetForTests();
}
