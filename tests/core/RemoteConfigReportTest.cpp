/*
 * Loads named profiles from the test data folder and checks the JSON report built from them. One
 * profile shows the defaults after a successful activation, the other shows overrides beside
 * settings it leaves alone.
 */
#include "core/RemoteConfigReport.h"

#include <gtest/gtest.h>

#include "tests/core/RemoteConfigTestSupport.h"
#include "tests/support/TestDataDir.h"

namespace {
// Resetting before and after keeps one profile's cached settings out of the next report. A failed
// load is only recorded, not fatal, because the fatal assertions of GoogleTest need a function
// returning void.
nlohmann::json Report(const char* profile) {
    ResetRemoteConfigWorld();
    EXPECT_TRUE(ServicesProfile::Load(HOPLARK_TEST_DATA_DIR, profile));
    nlohmann::json report = nlohmann::json::parse(RemoteConfigReport());
    ResetRemoteConfigWorld();
    return report;
}
}  // namespace

TEST(RemoteConfigReportTest, DefaultsAndADesignersOverrides) {
    // The report is complete before its helper resets the world, so both results can be compared
    // independently.
    nlohmann::json defaults = Report("default");
    EXPECT_EQ(defaults["fetch"]["activated"], true);
    EXPECT_EQ(defaults["settings"]["PortalTimer"], 90);
    EXPECT_EQ(defaults["settings"]["UseChallenges"], false);
    EXPECT_EQ(defaults["speedIncrease"], nlohmann::json::parse(R"({"starting":0.3,"max":0.5,"steps":[{"time":0.0,"increase":0.00083}]})"));
    EXPECT_EQ(defaults["iapOffer"], nlohmann::json::parse(R"({"enabled":false,"frequency":7})"));
    EXPECT_EQ(defaults["rewardConfig"]["pinatas"].size(), 3u);
    EXPECT_EQ(defaults["rewardConfig"]["giftBox"]["Special"]["chanceWithTokens"], 26.49);

    nlohmann::json designer = Report("designer-overrides");
    EXPECT_EQ(designer["profile"], "designer-overrides");
    EXPECT_EQ(designer["settings"]["PortalTimer"], 45);
    EXPECT_EQ(designer["settings"]["UseChallenges"], true);
    EXPECT_EQ(designer["settings"]["MaxWildWestDuration"], 30);
    EXPECT_EQ(designer["speedIncrease"]["steps"].size(), 2u);
    EXPECT_EQ(designer["iapOffer"]["frequency"], 3);
    EXPECT_EQ(designer["settings"]["KillSwitchBanner"], true);  // not overridden
}
