#include "core/ProfanityFilter.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ProfanityDefaults.h"

TEST(ProfanityFilterTest, DefaultTablesHaveTheirSizes) {
    EXPECT_EQ(ProfanityDefaults::wordList().size(), 82u);
    EXPECT_EQ(ProfanityDefaults::falseNegatives().size(), 3u);
    EXPECT_EQ(ProfanityDefaults::falsePositives().size(), 60u);
    EXPECT_EQ(ProfanityDefaults::characterReplacements().size(), 28u);
    // Every false positive excuses some listed word, or it would never be consulted.
    for (const std::string& harmless : ProfanityDefaults::falsePositives()) {
        bool holdsOne = false;
        for (const std::string& word : ProfanityDefaults::wordList()) holdsOne = holdsOne || harmless.find(word) != std::string::npos;
        EXPECT_TRUE(holdsOne) << harmless;
    }
}

TEST(ProfanityFilterTest, SpellingsThatHideAWordAreFound) {
    const ProfanityFilter filter;
    struct Case {
        const char* text;
        bool profane;
    };
    const Case cases[] = {
        {"Biscuit", false},
        {"Sir Wags", false},
        {"shit", true},
        {"SHIT", true},           // case
        {"5h1t", true},           // digits for letters
        {"$h!t", true},           // signs for letters
        {"s.h-i_t", true},        // separators between the letters
        {"s h i t", true},        // blanks
        {"b@stard", true},
        {"phuck", true},          // a false negative
        {"Scunthorpe", false},    // a false positive holding a listed word
        {"Classic", false},
        {"Saturday", false},
        {"classic shit", true},   // the excuse covers one word, not the other
        {"ass", true},
        {"\xFF", true},           // not text at all
    };
    for (const Case& c : cases) EXPECT_EQ(filter.IsProfane(c.text), c.profane) << c.text;
}

TEST(ProfanityFilterTest, ComposedAndDecomposedLettersGiveOneResult) {
    // A table of our own with an accented word, so that normalisation decides.
    const ProfanityFilter filter({"caf\xC3\xA9"}, {"caf\xC3\xA9" "ine"}, {}, {{"-", " "}});
    EXPECT_TRUE(filter.IsProfane("CAF\xC3\x89"));
    EXPECT_TRUE(filter.IsProfane("cafe\xCC\x81"));    // e and a combining acute
    EXPECT_TRUE(filter.IsProfane("caf-e\xCC\x81"));   // the separator goes before composing
    EXPECT_FALSE(filter.IsProfane("Cafe\xCC\x81ine"));
    EXPECT_FALSE(filter.IsProfane("cafe"));
    EXPECT_EQ(filter.Normalise("Caf e\xCC\x81"), "caf\xC3\xA9");
}
