#include <gtest/gtest.h>

#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"

// A stored date comes from an older version or another device: one outside the clock's years reads
// as 1970 with a warning, so no later sum overflows; the "never" date keeps its meaning.
TEST(SaveDataDateTest, DatesOutsideTheClocksYearsReadAs1970ExceptNever) {
    const long long never = TempData::MinDateTime().time_since_epoch().count();
    struct Case {
        std::string stored;
        long long read;
        bool warned;
    };
    const Case cases[] = {
        {"1767225600", 1767225600, false},
        {std::to_string(never), never, false},
        {"-9223372036854775808", 0, true},
        {"9223372036854775807", 0, true},
        {"32535216000", 0, true},
        {"-1", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetStore(std::make_unique<MemoryPreferenceStore>());
        SaveData::ResetForTests();
        SaveData::SetString("PetCareOpenTimer", c.stored);
        SaveData::ResetCaches();
        LogCapture log;
        EXPECT_EQ(SaveData::LastOpenTime().time_since_epoch().count(), c.read);
        EXPECT_EQ(log.Contains("outside the years 1970-3000"), c.warned);
    }
    SaveData::ResetForTests();
    PlayerPrefs::ResetForTests();
}
