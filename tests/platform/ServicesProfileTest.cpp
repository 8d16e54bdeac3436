#include "platform/ServicesProfile.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

TEST(ServicesProfileTest, FrameCountsOutsideOneTo100000KeepTheDefaultWithAWarning) {
    struct Case {
        nlohmann::json value;
        int expected;
        bool warned;
    };
    const Case cases[] = {
        {1, 1, false},        {100000, 100000, false}, {0, 7, true},    {100001, 7, true},
        {-3, 7, true},        {2.5, 7, true},          {"30", 7, true}, {nullptr, 7, true},
        {1LL << 40, 7, true},
    };
    for (const Case& c : cases) {
        ServicesProfile::Set({{"billing", {{"answerFrames", c.value}}}});
        LogCapture log;
        int frames = 7;
        ServicesProfile::ReadFrames("billing", "answerFrames", frames);
        EXPECT_EQ(frames, c.expected) << c.value.dump();
        EXPECT_EQ(log.Contains("services profile: billing.answerFrames is not a whole number from 1 to 100000, using 7"),
                  c.warned)
            << c.value.dump();
    }
    // An absent field or section leaves the default silently.
    ServicesProfile::Set({{"billing", nlohmann::json::object()}});
    LogCapture log;
    int frames = 7;
    ServicesProfile::ReadFrames("billing", "answerFrames", frames);
    ServicesProfile::ReadFrames("consent", "formFrames", frames);
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(log.Entries().size(), 0u);
    ServicesProfile::ResetForTests();
}
