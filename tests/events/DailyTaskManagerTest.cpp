#include "events/DailyTaskManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <memory>
#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/LocalTimeZone.h"
#include "engine/PlayerPrefs.h"
#include "engine/Quaternion.h"
#include "tests/EmptyTestScene.h"

namespace {
using namespace std::chrono;

Clock::Instant At(int y, unsigned m, unsigned d, int h = 9, int mi = 0, int s = 0) {
    return sys_days{year{y} / m / d} + hours{h} + minutes{mi} + seconds{s};
}

// A manager created as "Main" creates it, with the shared "now" at the given instant.
class DailyWord : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::loadedCloudSave = true;
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        SetNow(At(2026, 3, 10));
        // Missions that do not count letters or the daily task, so that only the ladder pays.
        SaveData::SetCurrentMissionA(0);
        SaveData::SetCurrentMissionB(1);
        SaveData::SetCurrentMissionC(3);
    }
    void SetNow(Clock::Instant now) {
        Clock::Set(now);
        TempData::cachedNow = now;
    }
    DailyTaskManager& Create() {
        if (object) GameObject::Destroy(object);
        object = GameObject::Create("DailyTaskManager");
        return *object->AddComponent<DailyTaskManager>();
    }
    void TearDown() override { TempData::HasPlayPassOrSub = false; }
    void PlayCat(bool pass);
    // Relaunch: the manager is made anew from the store.
    DailyTaskManager& Relaunch() { return Create(); }
    void FindAll(DailyTaskManager& m) {
        while (m.LetterCanSpawn()) {
            m.NoteLetterPlaced();
            m.AwardLetter();
        }
    }
    Engine engine;
    GameObject* object = nullptr;
};
}  // namespace

TEST_F(DailyWord, ANewInstallPicksAWordAtTheFirstCheckAndStartsTheStreakToday) {
    DailyTaskManager& m = Create();
    EXPECT_TRUE(m.currentWord.empty());
    EXPECT_FALSE(SaveData::HasKey("StartingDate"));
    m.CheckForWordReset();
    ASSERT_FALSE(m.currentWord.empty());
    EXPECT_EQ(m.currentWord, std::string(DailyTaskManager::words[static_cast<std::size_t>(SaveData::CurrentWordIndex())]));
    EXPECT_EQ(SaveData::GetString("StartingDate", ""), "10/03/2026 09:00:00");
    EXPECT_TRUE(m.LetterCanSpawn());
    EXPECT_EQ(m.GetCurrentDayIntoStreak(), 0);
}

// Plays "Cat" to its end on 10 March, relaunches that evening and the next morning.
void DailyWord::PlayCat(bool pass) {
    TempData::HasPlayPassOrSub = pass;
    SaveData::SetCurrentWordIndex(0);
    SaveData::SetDailyWordCurrentWord("Cat");
    SaveData::SetString("StartingDate", "10/03/2026 08:00:00");
    SaveData::SetCoins(0);
    SaveData::SetGems(0);
    DailyTaskManager& m = Create();
    ASSERT_EQ(m.currentWord, "Cat");
    m.NoteLetterPlaced();
    EXPECT_EQ(m.currentTexture, "Letters/C");
    EXPECT_FALSE(m.LetterCanSpawn()) << "one letter on the course at a time";
    m.AwardLetter();
    EXPECT_EQ(m.GetCurrentProgress(), "C<alpha=#00>at");
    m.NoteLetterPlaced();
    m.AwardLetter();
    m.NoteLetterPlaced();
    EXPECT_EQ(m.currentTexture, "Letters/t");
    EXPECT_EQ(SaveData::Coins(), 0);
    m.AwardLetter();
    // Paid in the same step as the day was raised and saved.
    EXPECT_EQ(SaveData::Coins(), 300);
    EXPECT_EQ(SaveData::Gems(), pass ? 1 : 0);
    EXPECT_EQ(SaveData::CurrentDay(), 1);
    EXPECT_TRUE(SaveData::CollectedDailyWord());
    EXPECT_FALSE(m.LetterCanSpawn());
    // The next check picks tomorrow's word, whose letters wait for tomorrow; the run-end window shows
    // again (with its come-back-tomorrow line).
    m.CheckForWordReset();
    EXPECT_FALSE(m.currentWord.empty());
    EXPECT_FALSE(m.LetterCanSpawn());
    EXPECT_FALSE(SaveData::CollectedDailyWord());
    EXPECT_EQ(SaveData::Coins(), 300) << "a new word pays nothing";
    // A relaunch later that day keeps it so.
    SetNow(At(2026, 3, 10, 22));
    EXPECT_FALSE(Relaunch().LetterCanSpawn());
    // The next day: letters again, the window shows again, and day 2 pays 350.
    SetNow(At(2026, 3, 11, 7));
    DailyTaskManager& next = Relaunch();
    EXPECT_TRUE(next.LetterCanSpawn());
    EXPECT_EQ(next.GetCurrentDayIntoStreak(), 1);
    EXPECT_FALSE(SaveData::CollectedDailyWord());
    FindAll(next);
    EXPECT_EQ(SaveData::Coins(), 650);
    EXPECT_EQ(SaveData::CurrentDay(), 2);
}

TEST_F(DailyWord, CompletingCatPaysDayOneAtTheLastLetterAndStopsLettersUntilTomorrow) { PlayCat(false); }

TEST_F(DailyWord, APassHolderIsPaidFromThePassColumn) { PlayCat(true); }

// The word's payment into a balance near the top stays at the top.
TEST_F(DailyWord, APaymentNearTheTopOfTheRangeStaysThere) {
    SaveData::SetCurrentWordIndex(0);
    SaveData::SetDailyWordCurrentWord("Cat");
    SaveData::SetString("StartingDate", "10/03/2026 08:00:00");
    SaveData::SetCoins(std::numeric_limits<int>::max() - 1);
    DailyTaskManager& m = Create();
    ASSERT_EQ(m.currentWord, "Cat");
    FindAll(m);
    EXPECT_EQ(SaveData::CurrentDay(), 1);
    EXPECT_EQ(SaveData::Coins(), std::numeric_limits<int>::max());
}

TEST_F(DailyWord, StreakOverMovedDays) {
    struct Case {
        const char* name;
        int doneDays;          // words completed in the stored streak
        const char* start;     // stored start date
        Clock::Instant now;    // the launch
        int streakDay;         // daysSinceStarting after the launch
        bool letters;          // letters may come
        int doneAfter;         // currentDay after the launch
        const char* startAfter;
    };
    const Case cases[] = {
        // Day 5 done on 14 March, back four days later: day 6, the start moved by three days.
        {"four days away", 5, "10/03/2026 09:00:00", At(2026, 3, 18), 5, true, 5, "13/03/2026 09:00:00"},
        {"same day done", 5, "10/03/2026 09:00:00", At(2026, 3, 14, 23, 59, 59), 4, false, 5, "10/03/2026 09:00:00"},
        // Thirty words done; the day after restarts at day 1.
        {"day after word 30", 30, "01/03/2026 09:00:00", At(2026, 3, 31), 0, true, 0, "31/03/2026 09:00:00"},
        // The phone's clock set back before the start restarts the streak.
        {"clock set back", 3, "10/03/2026 09:00:00", At(2026, 3, 8), 0, true, 0, "08/03/2026 09:00:00"},
        // A year later on the same day and month is a different day.
        {"one year later", 1, "10/03/2026 09:00:00", At(2027, 3, 10), 1, true, 1, "09/03/2027 09:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::ResetForTests();
        SaveData::ResetForTests();
        SetNow(c.now);
        SaveData::SetCollectedDailyWord(true);
        SaveData::SetCurrentWordIndex(3);
        SaveData::SetDailyWordCurrentWord("Fox");
        SaveData::SetCurrentDay(c.doneDays);
        SaveData::SetString("StartingDate", c.start);
        DailyTaskManager& m = Create();
        m.CheckForWordReset();
        EXPECT_EQ(m.GetCurrentDayIntoStreak(), c.streakDay);
        EXPECT_EQ(m.LetterCanSpawn(), c.letters);
        EXPECT_EQ(m.GetDaysCompleted(), c.doneAfter);
        m.Save();
        EXPECT_EQ(SaveData::GetString("StartingDate", ""), c.startAfter);
    }
}

// The clock moved back a day after the word was paid restarts the streak, as it did, but no day
// pays twice: letters wait for a local date later than the last payment's.
TEST_F(DailyWord, AClockMovedBackPaysNoDayTwice) {
    SaveData::SetCurrentWordIndex(0);
    SaveData::SetDailyWordCurrentWord("Cat");
    SaveData::SetString("StartingDate", "10/03/2026 08:00:00");
    SaveData::SetCoins(0);
    DailyTaskManager& first = Create();
    FindAll(first);
    ASSERT_EQ(SaveData::Coins(), 300);
    const struct {
        const char* name;
        Clock::Instant launch;
        bool letters;
        int coins;
    } launches[] = {
        {"back a day", At(2026, 3, 9), false, 300},
        {"back two days", At(2026, 3, 8, 23), false, 300},
        {"the day it was paid", At(2026, 3, 10, 20), false, 300},
        {"the day after", At(2026, 3, 11, 7), true, 600},
    };
    for (const auto& launch : launches) {
        SCOPED_TRACE(launch.name);
        SetNow(launch.launch);
        DailyTaskManager& m = Relaunch();
        m.CheckForWordReset();
        EXPECT_EQ(m.LetterCanSpawn(), launch.letters);
        FindAll(m);
        EXPECT_EQ(SaveData::Coins(), launch.coins);
    }
}

TEST_F(DailyWord, TheDayAfterWordThirtyPaysDayOneAgain) {
    SaveData::SetCurrentWordIndex(0);
    SaveData::SetCurrentDay(30);
    SaveData::SetString("StartingDate", "01/03/2026 09:00:00");
    SaveData::SetCoins(0);
    SetNow(At(2026, 3, 31));
    DailyTaskManager& m = Create();
    m.CheckForWordReset();
    ASSERT_TRUE(m.LetterCanSpawn());
    FindAll(m);
    EXPECT_EQ(SaveData::CurrentDay(), 1);
    EXPECT_EQ(SaveData::Coins(), 300);
}

TEST_F(DailyWord, TheCheckIsThrottledAndSeesMidnightWhileRunning) {
    SetNow(At(2026, 3, 10, 23, 59, 55));
    DailyTaskManager& m = Create();
    m.CheckForWordReset();
    const std::string first = m.currentWord;
    FindAll(m);
    m.CheckForWordReset();  // tomorrow's word, letters held
    ASSERT_FALSE(m.LetterCanSpawn());
    // Past midnight but within 10 s of the last check: nothing yet.
    SetNow(At(2026, 3, 11, 0, 0, 4));
    m.CheckForWordReset();
    EXPECT_FALSE(m.LetterCanSpawn());
    SetNow(At(2026, 3, 11, 0, 0, 6));
    m.CheckForWordReset();
    EXPECT_TRUE(m.LetterCanSpawn());
    EXPECT_EQ(m.GetCurrentDayIntoStreak(), 1);
}

TEST_F(DailyWord, DaysAreLocalCalendarDays) {
    // 23:30 UTC on 10 March is 11 March an hour east.
    Clock::SetUtcOffset(hours{1});
    SaveData::SetCurrentWordIndex(0);
    SaveData::SetDailyWordCurrentWord("Cat");
    SaveData::SetCurrentDay(1);
    SaveData::SetString("StartingDate", "10/03/2026 09:00:00");
    SetNow(At(2026, 3, 10, 23, 30));
    DailyTaskManager& m = Create();
    EXPECT_EQ(m.GetCurrentDayIntoStreak(), 1);
    EXPECT_TRUE(m.LetterCanSpawn());
    EXPECT_EQ(DailyTaskManager::TimeLeftText(At(2026, 3, 10, 23, 30)), "23:30:00");
    Clock::SetUtcOffset(seconds{0});
    EXPECT_EQ(DailyTaskManager::TimeLeftText(At(2026, 3, 10, 23, 59, 50)), "00:00:10");
}

// The time to midnight on the nights London's clocks change: 22 hours 30 and 24 hours 30 from 00:30.
TEST_F(DailyWord, TheTimeToMidnightCountsTheHourADaylightSavingChangeAddsOrTakes) {
    std::string saved;
    if (const char* tz = std::getenv("TZ")) saved = tz;
    setenv("TZ", "Europe/London", 1);
    const struct {
        Clock::Instant now;
        const char* left;
    } nights[] = {{At(2027, 3, 28, 0, 30), "22:30:00"}, {At(2027, 10, 30, 23, 30), "24:30:00"}, {At(2027, 7, 1, 22, 0), "01:00:00"}};
    for (const auto& night : nights) {
        SetNow(night.now);
        LocalTimeZone::FollowMachine();
        EXPECT_EQ(DailyTaskManager::TimeLeftText(night.now), night.left);
    }
    if (saved.empty()) unsetenv("TZ");
    else setenv("TZ", saved.c_str(), 1);
    LocalTimeZone::FollowMachine();
}

TEST_F(DailyWord, StoredValuesOutOfRangeAreMended) {
    SaveData::SetCurrentWordIndex(99);
    SaveData::SetCompletedWordIndex(-4);
    SaveData::SetCurrentDay(45);
    SaveData::SetDailyWordCurrentWord("Cat");
    SaveData::SetString("StartingDate", "31/02/2026 09:00:00");
    DailyTaskManager& m = Create();
    EXPECT_GE(SaveData::CurrentWordIndex(), 0);
    EXPECT_LT(SaveData::CurrentWordIndex(), DailyTaskManager::WordCount);
    EXPECT_GE(SaveData::CompletedWordIndex(), 0);
    EXPECT_LE(m.GetDaysCompleted(), 30);
    // The unreadable start reads as now.
    EXPECT_EQ(m.dateOfStartingTaskStreak, TempData::cachedNow);
}

TEST_F(DailyWord, RewardLadder) {
    struct Case {
        int day;
        bool pass;
        int coins, gems, headStarts, shields;
        const char* text;
    };
    const Case cases[] = {{1, false, 300, 0, 0, 0, "300 coins"},         {4, true, 500, 2, 0, 0, "500 coins, 2 gem"},
                          {10, true, 0, 2, 1, 0, "2 gems 1 headstart"}, {24, false, 1300, 0, 0, 7, "1300 coins, 7 shields"},
                          {30, true, 2000, 6, 0, 0, "2000 coins, 6 gems"}, {0, false, 0, 0, 0, 0, ""},
                          {31, true, 0, 0, 0, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const DailyTaskManager::DayReward r = DailyTaskManager::RewardForDay(c.day, c.pass);
        EXPECT_EQ(r.coins, c.coins);
        EXPECT_EQ(r.gems, c.gems);
        EXPECT_EQ(r.headStarts, c.headStarts);
        EXPECT_EQ(r.shields, c.shields);
        EXPECT_EQ(r.text, c.text);
    }
}

TEST_F(DailyWord, ALetterIsTurnedByItsCellsDirectionAndShrunk) {
    const std::pair<enCellDir, float> turns[] = {
        {enCellDir::North, 180.0f}, {enCellDir::East, 270.0f}, {enCellDir::South, 0.0f}, {enCellDir::West, 90.0f}};
    for (const auto& [direction, degrees] : turns) {
        GameObject* model = GameObject::Create("Letter");
        DailyTaskManager::ShapeLetter(*model, direction);
        const Quaternion expected = Quaternion::Euler(0.0f, degrees, 0.0f);
        const Quaternion got = model->GetTransform().GetRotation();
        EXPECT_NEAR(std::abs(got.x * expected.x + got.y * expected.y + got.z * expected.z + got.w * expected.w), 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(model->GetTransform().localScale.x, 0.7f);
        GameObject::Destroy(model);
    }
}
