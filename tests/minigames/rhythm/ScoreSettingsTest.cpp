/*
 * Checks the lookup tables that turn an accuracy percentage into a row and a score percentage into
 * a rank. Lookups run over a sorted copy of the authored rows that is built on first use, and a
 * row's ID is its position in that order. The tests cover the borders between rows, tables without
 * a usable row, and copying settings whose sorted tables already exist.
 */
#include <gtest/gtest.h>

#include "minigames/rhythm/ScoreSettings.h"

using Scoring::ScoreSettings;

namespace {

TEST(ScoreSettings, LooksUpTheAccuracyRowAndTheRankOfAPercentage) {
    ScoreSettings settings = ScoreSettings::Standard();
    struct Case {
        float percentage;
        // A threshold belongs to its own row: 10 is still Perfect and 10.5 is Good. Beyond the
        // last threshold the worst row that is not a miss applies, so 150 reads Bad.
        const char* row;
    } rows[] = {{0.0f, "Perfect"}, {10.0f, "Perfect"}, {10.5f, "Good"}, {50.0f, "Good"}, {99.0f, "Bad"}, {150.0f, "Bad"}};
    for (const Case& c : rows) {
        SCOPED_TRACE(c.percentage);
        ASSERT_NE(settings.GetNoteAccuracy(c.percentage), nullptr);
        EXPECT_EQ(settings.GetNoteAccuracy(c.percentage)->name, c.row);
    }
    EXPECT_EQ(settings.GetMissAccuracy()->name, "Miss");
    struct Rank {
        float percentage;
        // Rank borders are inclusive in the same way, and values outside 0 to 100 fall to the end
        // ranks instead of finding none.
        const char* rank;
    } ranks[] = {{-5.0f, "C"}, {0.0f, "C"}, {50.0f, "C"}, {50.5f, "B"}, {80.0f, "B"}, {80.5f, "A"}, {400.0f, "A"}};
    for (const Rank& c : ranks) {
        SCOPED_TRACE(c.percentage);
        EXPECT_EQ(settings.GetRank(c.percentage)->name, c.rank);
    }
    EXPECT_FLOAT_EQ(settings.MaxNoteScore(), 100.0f);
}

TEST(ScoreSettings, SortsMissRowsLastAndTheOthersByThresholdOnFirstUse) {
    ScoreSettings settings;
    // Authored in the wrong order on purpose. The miss row has threshold 0, so sorting by
    // threshold alone would put it first.
    settings.m_AccuracyTable = {{"Miss", true, true, 0.0f, 0.0f, "", nullptr},
                                {"Bad", false, true, 100.0f, 10.0f, "", nullptr},
                                {"Perfect", false, false, 10.0f, 100.0f, "", nullptr}};
    const auto& ordered = settings.OrderedAccuracyTable();
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].name, "Perfect");
    EXPECT_EQ(ordered[1].name, "Bad");
    EXPECT_EQ(ordered[2].name, "Miss");
    EXPECT_EQ(settings.GetID(settings.GetMissAccuracy()), 2);
    EXPECT_EQ(settings.GetID(nullptr), -1);
    // The dictionary points into the ordered table, so its entries are compared by address.
    EXPECT_EQ(settings.AccuracyDictionary().at("Bad"), &ordered[1]);

    // A miss row is never the answer to a percentage, so this table yields no row, no rank and a
    // best note score of 0.
    ScoreSettings onlyMiss;
    onlyMiss.m_AccuracyTable = {{"Miss", true, true, 0.0f, 0.0f, "", nullptr}};
    EXPECT_EQ(onlyMiss.GetNoteAccuracy(5.0f), nullptr);
    EXPECT_EQ(onlyMiss.GetRank(5.0f), nullptr);
    EXPECT_FLOAT_EQ(onlyMiss.MaxNoteScore(), 0.0f);
}

TEST(ScoreSettings, ACopyIndexesItsOwnTables) {
    ScoreSettings original = ScoreSettings::Standard();
    (void)original.MaxNoteScore();
    // The original's tables are already built here. Pointers carried over unchanged would still
    // refer to the original's rows, and the copy could not find their IDs.
    ScoreSettings copy = original;
    EXPECT_EQ(copy.GetID(copy.GetNoteAccuracy(0.0f)), 0);
    EXPECT_EQ(copy.AccuracyDictionary().at("Good"), &copy.OrderedAccuracyTable()[1]);
}

}  // namespace
