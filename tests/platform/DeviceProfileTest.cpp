#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "platform/DeviceProfile.h"
#include "platform/ServicesProfile.h"

TEST(DeviceProfileTest, TheSafeAreaIsFourNumbersInsideTheScreenOrNothing) {
    struct Row {
        const char* section;
        bool taken;
    };
    const Row rows[] = {
        {R"({})", false},
        {R"({"safeArea": [0, 60, 1080, 1740]})", true},
        {R"({"safeArea": [0, 0, 1080, 1920]})", true},
        {R"({"safeArea": [0, 60, 1080]})", false},
        {R"({"safeArea": [0, 60, 1080, "1740"]})", false},
        {R"({"safeArea": [0, 60, 1080, 1900]})", false},  // past the top
        {R"({"safeArea": [-1, 0, 1080, 1920]})", false},
        {R"({"safeArea": [0, 0, 0, 1920]})", false},
        {R"({"safeArea": [0, 0, 1e300, 1920]})", false},
        {R"({"safeArea": {"x": 0}})", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(DeviceProfile::SafeArea(nlohmann::json::parse(row.section), 1080, 1920).has_value(), row.taken)
            << row.section;
    }
    EXPECT_EQ(*DeviceProfile::SafeArea(nlohmann::json::parse(rows[1].section), 1080, 1920), Rect(0, 60, 1080, 1740));
}

TEST(DeviceProfileTest, ApplyingTheProfileSetsTheDevicesSafeAreaAndABadOneLeavesTheWholeScreen) {
    ServicesProfile::Set(nlohmann::json::parse(R"({"device": {"safeArea": [0, 60, 1080, 1740]}})"));
    DeviceProfile::Apply();
    EXPECT_EQ(Device::SafeArea(), Rect(0, 60, 1080, 1740));
    Device::ResetForTests();
    ServicesProfile::Set(nlohmann::json::parse(R"({"device": {"safeArea": [0, 60, 1080, 4000]}})"));
    DeviceProfile::Apply();
    EXPECT_EQ(Device::SafeArea(), Rect(0, 0, 1080, 1920));
    ServicesProfile::ResetForTests();
    Device::ResetForTests();
}
