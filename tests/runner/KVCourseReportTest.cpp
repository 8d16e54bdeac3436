/*
 * Builds the course report once from the test data and once from a directory that does not exist,
 * and checks the text and the loaded flag; the data directory is static state, so each test resets
 * it after the call.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/TextResources.h"
#include "runner/KVCourseReport.h"
#include "tests/support/TestDataDir.h"

TEST(KVCourseReportTest, ListsEveryLocationWithItsSegmentsAndTiles) {
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
    bool loaded = false;
    std::string report = KVCourseReport::PrintCourse(&loaded);
    TextResources::ResetForTests();
    EXPECT_TRUE(loaded);
    // Finding the text at position 0 means the report starts with it.
    EXPECT_EQ(report.rfind("Course: ", 0), 0u) << report;
    EXPECT_NE(report.find("\nPortalEntrance (1)\n  Portal Entrance [speed 0 to any]: City Coin Lane, Portal Gate"),
              std::string::npos);
    EXPECT_NE(report.find("\nCity (3)\n"), std::string::npos);
    EXPECT_NE(report.find("[speed 0.3 to any]"), std::string::npos);
    EXPECT_EQ(report.find("Anywhere"), std::string::npos);
}

TEST(KVCourseReportTest, MissingDataGivesOneErrorLine) {
    LogCapture log;
    TextResources::SetDataDirectory("/nonexistent-hoplark-data");
    // Starts as true, so the check fails unless the call writes false itself.
    bool loaded = true;
    std::string report = KVCourseReport::PrintCourse(&loaded);
    TextResources::ResetForTests();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(report.rfind("course not loaded: ", 0), 0u) << report;
}
