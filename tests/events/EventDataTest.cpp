/*
 * Checks the calendar of seasonal events: which one runs on a given date, when the two-day spend
 * window after it opens and closes, whose tokens are being held, and which texts, pictures and
 * prices go with it. Start in the fixture plays a launch: it sets the clock, makes a new calendar
 * over the same saved data, loads definitions, dates the events and settles the current one, in
 * that order. Saved data, the shared "now" and static flags outlive a calendar, so a test that
 * needs a new player empties the store before it launches again. The prices are checked apart,
 * against made-up server values.
 */
#include "events/EventData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Characters.h"
#include "core/GameLoadingScreen.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LocalTimeZone.h"
#include "events/MenuSeasonalEvent.h"
#include "frontend/ExclamationShaker.h"
#include "engine/PlayerPrefs.h"
#include "tests/EmptyTestScene.h"
#include "tests/core/RemoteConfigTestSupport.h"

namespace {
using namespace std::chrono;

// The fields are UTC, so in a test that runs in another zone the local hour differs: 19:00 here is
// 20:00 in London's summer time.
Clock::Instant At(int y, unsigned m, unsigned d, int h = 9, int mi = 0) {
    return sys_days{year{y} / m / d} + hours{h} + minutes{mi};
}

// Christmas ends in an earlier month than it starts, so its end falls in the next year.
// Valentine's end on 31 February is there to test the cut to the month's last day. Entries with no
// start and end are hunts, dated when their turn comes.
constexpr const char* Definitions = R"({"events": [
  {"key": "Christmas", "start": {"month": 12, "day": 1, "hour": 0}, "end": {"month": 1, "day": 6, "hour": 20},
   "path": "Assets/Tokens/Snowflake.prefab"},
  {"key": "Valentine", "start": {"month": 2, "day": 7, "hour": 0}, "end": {"month": 2, "day": 31, "hour": 20}},
  {"key": "Pig", "path": "Assets/Tokens/Acorn.prefab"},
  {"key": "Dog"}, {"key": "Lamb"}, {"key": "Lioness"}, {"key": "Zebra"}
]})";

// Each test begins with the Pig hunt dated on 10 November 2026 and running. Tests that need
// another history reset the store and call Start again.
class Calendar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        TempData::loadedCloudSave = true;
        Start(At(2026, 11, 10));
    }
    // EventData has static state, EventActive for one, that outlives the calendar object and would
    // otherwise reach the next test.
    void TearDown() override { EventData::ResetForTests(); }
    // A start-up at `now`: a new calendar over the same store.
    EventData& Start(Clock::Instant now) {
        // "Now" is set first because the dates and the choice of event below are worked out from
        // it.
        SetNow(now);
        // The old calendar goes with its object, so a pointer or reference kept from an earlier
        // Start must not be used after this.
        if (object) GameObject::Destroy(object);
        object = GameObject::Create("EventData");
        events = object->AddComponent<EventData>();
        EXPECT_TRUE(events->LoadDefinitions(Definitions));
        // Dating comes before SetEvent, which chooses by those dates.
        events->SetSeasonalEventDates();
        events->SetEvent();
        return *events;
    }
    // The clock's offset follows the machine's zone at the new instant, as the program's frames keep it.
    void SetNow(Clock::Instant now) {
        Clock::Set(now);
        LocalTimeZone::Refresh();
        TempData::cachedNow = now;
    }
    Engine engine;
    GameObject* object = nullptr;
    // Belongs to object and is replaced at each Start.
    EventData* events = nullptr;
};
}  // namespace

// The hunt is dated from local midnight, not from the hour of the launch: a start at 09:00 on 10
// November gives 10 November 00:00, and four days and 20 hours later is 14 November 20:00.
TEST_F(Calendar, AFirstStartRunsThePigHuntFromTodayToTwentyHundredsFourDaysOn) {
    EXPECT_EQ(events->currentEvent, SeasonalEvent::Pig);
    EXPECT_TRUE(EventData::EventActive);
    EXPECT_FALSE(events->EventActiveOrSpend() && events->spendWindowOpen);
    EXPECT_EQ(events->StartDate(SeasonalEvent::Pig), At(2026, 11, 10, 0));
    EXPECT_EQ(events->EndDate(SeasonalEvent::Pig), At(2026, 11, 14, 20));
    // Two saved flags with different meanings: PigEventActive says that the hunt is dated and not
    // yet finished, IsPigEvent that the collected tokens belong to it.
    EXPECT_TRUE(SaveData::PigEventActive());
    EXPECT_TRUE(SaveData::IsPigEvent());
    EXPECT_FALSE(SaveData::IsChristmasEvent());
    EXPECT_EQ(events->TokenModelAddress(), "Assets/Tokens/Acorn.prefab");
    // The end is inclusive; the frame after it opens the spend window.
    SetNow(At(2026, 11, 14, 20) - seconds{1});
    events->UpdateTimeRemaining();
    EXPECT_TRUE(EventData::EventActive);
    // UpdateTimeRemaining ends the hunt at 20:00:00 itself; a second earlier it was still active.
    SetNow(At(2026, 11, 14, 20));
    events->UpdateTimeRemaining();
    EXPECT_FALSE(EventData::EventActive);
    EXPECT_TRUE(events->spendWindowOpen);
    // The spend window closes on 16 November at 20:00. At 20:01 on the 14th, 1 day, 23 hours and
    // 59 minutes are left, and the minutes are dropped; at 18:55 on the 16th it is 1 hour and 5
    // minutes.
    SetNow(At(2026, 11, 14, 20, 1));
    EXPECT_EQ(events->EventOverSpendText(), "1D 23H");
    SetNow(At(2026, 11, 16, 18, 55));
    EXPECT_EQ(events->EventOverSpendText(), "1H 5M");
    // Past the window: the next refresh dates the Dog hunt from that day, and the Pig is finished.
    SetNow(At(2026, 11, 16, 20) + seconds{1});
    // Asking for the text does more than read: past the window it returns nothing and also settles
    // the next event, so currentEvent changes without a call to SetEvent here.
    EXPECT_EQ(events->EventOverSpendText(), "");
    EXPECT_EQ(events->currentEvent, SeasonalEvent::Dog);
    // The Dog hunt runs longer than the Pig's: 16 November 00:00 plus six days and 20 hours.
    EXPECT_EQ(events->EndDate(SeasonalEvent::Dog), At(2026, 11, 22, 20));
    EXPECT_TRUE(SaveData::PigEventFinished());
    EXPECT_TRUE(SaveData::IsDogEvent());
    EXPECT_FALSE(SaveData::IsPigEvent());
}

TEST_F(Calendar, AHuntDatedAtNinePmEndsAtEightPmOnItsLastDay) {
    // SetUp has already dated a Pig hunt at 09:00. Without the reset that stored hunt would be
    // taken up again and the 21:00 launch would date nothing.
    PlayerPrefs::ResetForTests();
    SaveData::ResetForTests();
    Start(At(2026, 11, 10, 21));
    // From 10 November 21:00 to 14 November 20:00 is an hour short of four days, because the start
    // was put back to midnight.
    EXPECT_EQ(events->EndDate(SeasonalEvent::Pig) - TempData::cachedNow, days{3} + hours{23});
}

// Each case begins Christmas on 1 December 2026 and then launches once more. On 3 January 2027 the
// dates must still be those that began in 2026. The end on 6 January at 20:00 opens a spend window
// until 8 January at 20:00, so by the 9th Christmas is dated for December 2027 and a hunt takes
// over.
TEST_F(Calendar, ChristmasAcrossNewYear) {
    struct Case {
        const char* name;
        Clock::Instant startUp;
        bool active, spend;
        int begun;  // the year of the Christmas dated
    };
    const Case cases[] = {
        {"31 December", At(2026, 12, 31), true, false, 2026},
        {"3 January", At(2027, 1, 3), true, false, 2026},
        {"7 January (spend window)", At(2027, 1, 7), false, true, 2026},
        {"9 January (the next hunt)", At(2027, 1, 9), true, false, 2027},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::ResetForTests();
        SaveData::ResetForTests();
        // The Pig hunt ran out long ago and holds the tokens from it.
        SaveData::SetPigEventFinished(true);
        // The Pig is finished but still owns 12 tokens, so the zero checked below comes from the
        // change of owner.
        SaveData::SetIsPigEvent(true);
        SaveData::SetSeasonalEventTokensCollected(12);
        Start(At(2026, 12, 1, 12));
        ASSERT_EQ(events->currentEvent, SeasonalEvent::Christmas);
        EXPECT_EQ(SaveData::SeasonalEventTokensCollected(), 0) << "the Pig's tokens go to Christmas";
        // These belong to Christmas, and the relaunch must keep them for as long as the same
        // occurrence is current.
        SaveData::SetSeasonalEventTokensCollected(30);
        Start(c.startUp);
        const int begun = c.begun;
        EXPECT_EQ(events->StartDate(SeasonalEvent::Christmas), At(begun, 12, 1, 0));
        EXPECT_EQ(events->EndDate(SeasonalEvent::Christmas), At(begun + 1, 1, 6, 20));
        EXPECT_EQ(EventData::EventActive, c.active) << static_cast<int>(events->currentEvent);
        EXPECT_EQ(events->spendWindowOpen, c.spend);
        if (begun == 2027) {
            // The Pig was marked finished above, so the Dog is next in line.
            EXPECT_EQ(events->currentEvent, SeasonalEvent::Dog);
        } else {
            EXPECT_EQ(events->currentEvent, SeasonalEvent::Christmas);
            EXPECT_EQ(SaveData::SeasonalEventTokensCollected(), 30);
        }
    }
}

namespace {
// The machine's zone as TZ names it, followed by the clock; the test's own zone is back afterwards.
class MachineZone {
public:
    explicit MachineZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) saved = tz;
        // TZ has to change before FollowMachine, which takes the zone from the machine's settings.
        setenv("TZ", zone, 1);
        LocalTimeZone::FollowMachine();
    }
    ~MachineZone() {
        // An empty copy stands for a TZ that was not set, so the variable is removed, not set to
        // nothing.
        if (saved.empty()) unsetenv("TZ");
        else setenv("TZ", saved.c_str(), 1);
        LocalTimeZone::FollowMachine();
    }
    // No copies: each one would put the zone back when it is destroyed.
    MachineZone(const MachineZone&) = delete;
    MachineZone& operator=(const MachineZone&) = delete;

private:
    std::string saved;
};
}  // namespace

// Launches with the clock moved back and forth across the Pig hunt (10 November 00:00 to 14 November
// 20:00 local, tokens picked up on the 10th): a hunt ends only past its end, keeps its tokens before
// its start, and once ended is never adopted again; no later hunt is dated from a moved-back day.
TEST_F(Calendar, ClockMovesAcrossAHuntKeepItsTokensInEveryZone) {
    // The steps run in order over one store, so each row expects what the rows before it left.
    // Moving or removing a row changes what the later ones must say.
    struct Step {
        const char* name;
        int day, hour;  // local, November 2026
        SeasonalEvent current;
        bool active, spend, pigActive, pigFinished;
        int tokens;
        SeasonalEvent owner;
        bool dogDated;
    };
    // The Pig's end is 14 November 20:00 and its spend window closes on the 16th at 20:00. On the
    // 15th it is over but not finished, so going back to the 12th resumes it. On the 17th it is
    // finished, the 7 tokens drop to 0 and the Dog takes them over. After that, the 12th and the
    // 8th have no current event, yet the Dog keeps its dates and tokens.
    const Step steps[] = {
        {"back a day", 9, 9, SeasonalEvent::None, false, false, true, false, 7, SeasonalEvent::Pig, false},
        {"back a week", 3, 9, SeasonalEvent::None, false, false, true, false, 7, SeasonalEvent::Pig, false},
        {"forward into the hunt", 12, 9, SeasonalEvent::Pig, true, false, true, false, 7, SeasonalEvent::Pig, false},
        {"forward past its end", 15, 9, SeasonalEvent::Pig, false, true, true, false, 7, SeasonalEvent::Pig, false},
        {"back from its spend window", 12, 9, SeasonalEvent::Pig, true, false, true, false, 7, SeasonalEvent::Pig, false},
        {"past its spend window", 17, 9, SeasonalEvent::Dog, true, false, false, true, 0, SeasonalEvent::Dog, true},
        {"back into the ended hunt", 12, 9, SeasonalEvent::None, false, false, false, true, 5, SeasonalEvent::Dog, true},
        {"back before its start", 8, 9, SeasonalEvent::None, false, false, false, true, 5, SeasonalEvent::Dog, true},
        {"forward into the Dog hunt", 18, 9, SeasonalEvent::Dog, true, false, false, true, 5, SeasonalEvent::Dog, true},
    };
    // Zones on both sides of UTC, one of them with a half-hour offset, so a local date mistaken
    // for a UTC one shows as a shifted hour or day.
    for (const char* zone : {"UTC", "America/Los_Angeles", "Asia/Kolkata", "Europe/London", "Australia/Sydney"}) {
        SCOPED_TRACE(zone);
        // Lives for one pass of the loop, so the zone is put back before the next one is set.
        MachineZone machine(zone);
        PlayerPrefs::ResetForTests();
        SaveData::ResetForTests();
        // Turns a local November day and hour into an instant by the zone in force, so every zone
        // launches at the same local hour.
        const auto local = [](int day, int hour) { return LocalTimeZone::FromLocalDate(local_days{year{2026} / 11 / day} + hours{hour}); };
        Start(local(10, 9));
        ASSERT_EQ(events->currentEvent, SeasonalEvent::Pig);
        ASSERT_EQ(events->EndDate(SeasonalEvent::Pig), local(14, 20));
        SaveData::SetSeasonalEventTokensCollected(7);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            Start(local(step.day, step.hour));
            // Settled once more, as the house's countdown refresh and the frames after start-up do.
            events->SetEvent();
            EXPECT_EQ(events->currentEvent, step.current);
            EXPECT_EQ(EventData::EventActive, step.active);
            EXPECT_EQ(events->spendWindowOpen, step.spend);
            EXPECT_EQ(SaveData::PigEventActive(), step.pigActive);
            EXPECT_EQ(SaveData::PigEventFinished(), step.pigFinished);
            EXPECT_EQ(SaveData::SeasonalEventTokensCollected(), step.tokens);
            EXPECT_EQ(SaveData::IsPigEvent(), step.owner == SeasonalEvent::Pig);
            EXPECT_EQ(SaveData::IsDogEvent(), step.owner == SeasonalEvent::Dog);
            // MinDateTime is the date of a hunt that has not been dated.
            EXPECT_EQ(events->EndDate(SeasonalEvent::Dog) != TempData::MinDateTime(), step.dogDated);
            EXPECT_EQ(events->EndDate(SeasonalEvent::Lamb), TempData::MinDateTime()) << "no later hunt is dated";
            // The Dog starts from 0, which would look the same whether later launches kept its
            // tokens or cleared them. With 5 the difference shows.
            if (step.current == SeasonalEvent::Dog && step.tokens == 0) SaveData::SetSeasonalEventTokensCollected(5);
        }
        // After all the moves the Dog is still dated from 17 November and ends on the 23rd at
        // 20:00. Adding plain days works because none of these zones changes its clocks in that
        // week.
        EXPECT_EQ(events->EndDate(SeasonalEvent::Dog), local(17, 0) + days{6} + hours{20});
    }
}

// The same for a fixed-date event: Christmas holds its tokens before its start, and an occurrence seen
// ended is not taken up again when the clock goes back into its dates.
TEST_F(Calendar, ClockMovesAcrossAFixedDateEventKeepItsTokens) {
    PlayerPrefs::ResetForTests();
    SaveData::ResetForTests();
    // With the Pig and the Dog finished, the Lamb is the hunt that follows Christmas.
    SaveData::SetPigEventFinished(true);
    SaveData::SetDogEventFinished(true);
    Start(At(2026, 12, 2));
    ASSERT_EQ(events->currentEvent, SeasonalEvent::Christmas);
    SaveData::SetSeasonalEventTokensCollected(9);
    // The Christmas spend window closes on 8 January at 20:00, so the launch on the 9th ends that
    // occurrence and dates the Lamb. 5 January then lies inside the Christmas dates and before the
    // Lamb's start, and neither is current. The 4 tokens in the last two rows are those the loop
    // gives the Lamb.
    const struct {
        const char* name;
        Clock::Instant launch;
        SeasonalEvent current;
        int tokens;
        SeasonalEvent owner;
    } steps[] = {
        {"back before its start", At(2026, 11, 30), SeasonalEvent::None, 9, SeasonalEvent::Christmas},
        {"forward into it", At(2026, 12, 3), SeasonalEvent::Christmas, 9, SeasonalEvent::Christmas},
        {"past its spend window", At(2027, 1, 9), SeasonalEvent::Lamb, 0, SeasonalEvent::Lamb},
        {"back into its dates", At(2027, 1, 5), SeasonalEvent::None, 4, SeasonalEvent::Lamb},
        {"forward into the Lamb hunt", At(2027, 1, 10), SeasonalEvent::Lamb, 4, SeasonalEvent::Lamb},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Start(step.launch);
        events->SetEvent();
        EXPECT_EQ(events->currentEvent, step.current);
        EXPECT_EQ(SaveData::SeasonalEventTokensCollected(), step.tokens);
        EXPECT_EQ(SaveData::IsChristmasEvent(), step.owner == SeasonalEvent::Christmas);
        EXPECT_EQ(SaveData::IsLambEvent(), step.owner == SeasonalEvent::Lamb);
        EXPECT_EQ(events->EndDate(SeasonalEvent::Lioness), TempData::MinDateTime()) << "no later hunt is dated";
        if (step.current == SeasonalEvent::Lamb && step.tokens == 0) SaveData::SetSeasonalEventTokensCollected(4);
    }
    // Going back to the 5th and on to the 10th has not dated the hunt again.
    EXPECT_EQ(events->StartDate(SeasonalEvent::Lamb), At(2027, 1, 9, 0));
}

// A local date is converted with the zone's offset at that date, not at the moment of dating.
TEST_F(Calendar, DaylightSavingKeepsTheLocalHourOfEveryDate) {
    // All instants are UTC. 1 April 22:00 is already 09:00 on the 2nd in Sydney, whose midnight
    // was at 13:00 UTC, so the expected start carries the date before the local one.
    const struct {
        const char* zone;
        Clock::Instant startUp, pigStart, pigEnd;
    } hunts[] = {
        // 24 March 2027, GMT: the Pig ends 28 March 20:00 local, the day of the change to BST (19:00 UTC).
        {"Europe/London", At(2027, 3, 24, 9), At(2027, 3, 24, 0), At(2027, 3, 28, 19)},
        // Sydney leaves summer time on 5 April 2026: a hunt dated on the 2nd (+11) ends the 6th at 20:00 (+10).
        {"Australia/Sydney", At(2026, 4, 1, 22), At(2026, 4, 1, 13), At(2026, 4, 6, 10)},
    };
    for (const auto& hunt : hunts) {
        SCOPED_TRACE(hunt.zone);
        MachineZone machine(hunt.zone);
        PlayerPrefs::ResetForTests();
        SaveData::ResetForTests();
        Start(hunt.startUp);
        ASSERT_EQ(events->currentEvent, SeasonalEvent::Pig);
        EXPECT_EQ(events->StartDate(SeasonalEvent::Pig), hunt.pigStart);
        EXPECT_EQ(events->EndDate(SeasonalEvent::Pig), hunt.pigEnd);
    }
    // Dated in London's summer time, Christmas still begins 1 December 00:00 GMT.
    MachineZone london("Europe/London");
    Start(At(2027, 7, 1, 9));
    // On 1 July London is an hour ahead of UTC. Converted with that offset, the start would come
    // out as 30 November 23:00.
    EXPECT_EQ(events->StartDate(SeasonalEvent::Christmas), At(2027, 12, 1, 0));
    EXPECT_EQ(events->EndDate(SeasonalEvent::Christmas), At(2028, 1, 6, 20));
    // Already over by July, Valentine keeps this year's date and is not moved on to 2028.
    EXPECT_EQ(events->StartDate(SeasonalEvent::Valentine), At(2027, 2, 7, 0));
}

TEST_F(Calendar, AFixedDateEventPreEmptsAHuntWithoutTokensAndAnEndDayPastTheMonthIsItsLastDay) {
    PlayerPrefs::ResetForTests();
    SaveData::ResetForTests();
    // 6 February: the Pig hunt is dated and running; the 7th brings Valentine.
    Start(At(2027, 2, 6));
    ASSERT_EQ(events->currentEvent, SeasonalEvent::Pig);
    // The definition says 31 February; 2027 is not a leap year, so the 28th is used.
    EXPECT_EQ(events->EndDate(SeasonalEvent::Valentine), At(2027, 2, 28, 20));
    SetNow(At(2027, 2, 7, 1));
    // Takes the tokens away from the Pig, so that the running hunt has none to lose when Valentine
    // comes.
    SaveData::SetIsPigEvent(false);
    events->SetEvent();
    EXPECT_EQ(events->currentEvent, SeasonalEvent::Valentine);
    EXPECT_FALSE(SaveData::PigEventActive());
    // Pushed aside is not the same as finished: the hunt ends up neither active nor finished, and
    // without a date.
    EXPECT_FALSE(SaveData::PigEventFinished());
    EXPECT_EQ(events->StartDate(SeasonalEvent::Pig), TempData::MinDateTime());
}

TEST_F(Calendar, TheLionessOwnedSkipsItsHuntAndThreeWeeksAwayFinishTheRunningHunt) {
    PlayerPrefs::ResetForTests();
    SaveData::ResetForTests();
    SaveData::SetPigEventFinished(true);
    SaveData::SetDogEventFinished(true);
    SaveData::SetLambEventFinished(true);
    // Owning the Lioness already leaves its hunt nothing to offer, so the hunt is marked finished
    // without being run.
    SaveData::SetLionessUnlocked(true);
    Start(At(2026, 10, 1));
    EXPECT_TRUE(SaveData::LionessEventFinished());
    // One settling marks the Lioness hunt finished and stops there; it takes the next call to
    // reach the Zebra.
    EXPECT_EQ(events->currentEvent, SeasonalEvent::None);
    events->SetEvent();
    ASSERT_EQ(events->currentEvent, SeasonalEvent::Zebra);
    const int before = events->adoptions;
    // Three weeks on, both the Zebra hunt and its spend window are past, so the launch itself
    // finishes the hunt. No hunt is left after it and no fixed date covers 22 October, so nothing
    // is adopted.
    Start(At(2026, 10, 22));
    EXPECT_TRUE(SaveData::ZebraEventFinished());
    EXPECT_EQ(events->currentEvent, SeasonalEvent::None);
    EXPECT_EQ(events->adoptions, 0) << before;
}

// The two largest units are shown and the rest is dropped, so 90 seconds read "1M 30S"; below a
// minute the seconds stand alone.
TEST_F(Calendar, CountdownTexts) {
    struct Case {
        seconds left;
        const char* text;
    };
    const Case cases[] = {{days{3} + hours{4}, "3D 4H"}, {hours{2} + minutes{5}, "2H 5M"}, {hours{1} + minutes{30}, "1H 30M"},
                          {minutes{5} + seconds{10}, "5M 10S"}, {seconds{90}, "1M 30S"}, {seconds{59}, "59S"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Counts back from the running hunt's end, so the time left is exactly the case's value.
        SetNow(events->eventEndDate - c.left);
        EXPECT_EQ(events->TimeText(), c.text);
    }
    // With the second argument true, the day's letter is J in place of D.
    EXPECT_EQ(EventData::DaysHoursText(days{3} + hours{4}, true), "3J 4H");
    EXPECT_EQ(EventData::DaysHoursText(days{6} + hours{5}, false), "6D 5H");
}

TEST_F(Calendar, BadDefinitionsAndStoredDates) {
    EventData& e = *events;
    // A failed load also empties the definitions that were there before.
    EXPECT_FALSE(e.LoadDefinitions("not json"));
    EXPECT_TRUE(e.eventPrefabs.empty());
    // A bad entry is dropped and the load still succeeds. The first Pig and the Zebra remain; the
    // second Pig, the Dragon, the month 13, the Dog with dates of its own and the path that is a
    // number are refused.
    EXPECT_TRUE(e.LoadDefinitions(R"({"events": [{"key": "Pig"}, {"key": "Pig"}, {"key": "Dragon"},
        {"key": "Easter", "start": {"month": 13, "day": 1, "hour": 0}, "end": {"month": 4, "day": 2, "hour": 20}},
        {"key": "Dog", "start": {"month": 1, "day": 1, "hour": 0}, "end": {"month": 1, "day": 2, "hour": 0}},
        {"key": "Lamb", "path": 4}, {"key": "Zebra"}]})"));
    ASSERT_EQ(e.eventPrefabs.size(), 2u);
    EXPECT_EQ(e.eventPrefabs[0].key, SeasonalEvent::Pig);
    EXPECT_EQ(e.eventPrefabs[1].key, SeasonalEvent::Zebra);

    struct Case {
        const char* stored;
        Clock::Instant read;
        const char* after;
    };
    // Dates are stored day first. One without padding is still read, and is written back in the
    // padded form. One that cannot be read, be it an impossible day, a year too large or plain
    // words, counts as not dated, and its stored text is left as it was.
    const Case dates[] = {{"05/03/2027 20:00:00", At(2027, 3, 5, 20), "05/03/2027 20:00:00"},
                          {"5/3/2027 20:0:0", At(2027, 3, 5, 20), "05/03/2027 20:00:00"},
                          {"31/02/2027 20:00:00", TempData::MinDateTime(), "31/02/2027 20:00:00"},
                          {"99/99/99999999999 1:2:3", TempData::MinDateTime(), "99/99/99999999999 1:2:3"},
                          {"yesterday", TempData::MinDateTime(), "yesterday"}};
    for (const Case& c : dates) {
        SCOPED_TRACE(c.stored);
        SaveData::SetString("LambstartDate", c.stored);
        // A new calendar for each case, because the fixture's was made before this text was
        // stored. The date is there without definitions or SetEvent.
        GameObject* other = GameObject::Create("Other");
        EventData* fresh = other->AddComponent<EventData>();
        EXPECT_EQ(fresh->StartDate(SeasonalEvent::Lamb), c.read);
        EXPECT_EQ(SaveData::GetString("LambstartDate", ""), c.after);
        GameObject::Destroy(other);
    }
}

TEST_F(Calendar, StartUpReadsTheShippedDefinitionsAndSettlesTheEvent) {
    PlayerPrefs::ResetForTests();
    SaveData::ResetForTests();
    // Tokens left from a past Christmas, seen on a day when no Christmas runs.
    SaveData::SetIsChristmasEvent(true);
    SaveData::SetSeasonalEventTokensCollected(9);
    SetNow(At(2026, 11, 10));
    GameObject* shipped = GameObject::Create("ShippedCalendar");
    EventData* calendar = shipped->AddComponent<EventData>();
    calendar->OnStart();
    ASSERT_EQ(calendar->eventPrefabs.size(), 8u);
    EXPECT_EQ(calendar->currentEvent, SeasonalEvent::Pig);
    EXPECT_TRUE(EventData::EventActive);
    EXPECT_EQ(calendar->GetEventTitle(), "PigEventTitle");
    EXPECT_EQ(calendar->StartDate(SeasonalEvent::Christmas), At(2026, 12, 1, 0));
    EXPECT_EQ(calendar->EndDate(SeasonalEvent::Christmas), At(2027, 1, 6, 20));
    // The address may be absent, so its presence is asserted before it is read through.
    ASSERT_TRUE(calendar->TokenModelAddress());
    EXPECT_FALSE(calendar->TokenModelAddress()->empty());
    // The last Christmas's tokens are lost to the Pig hunt.
    EXPECT_TRUE(SaveData::IsPigEvent());
    EXPECT_FALSE(SaveData::IsChristmasEvent());
    EXPECT_EQ(SaveData::SeasonalEventTokensCollected(), 0);
    // Only the first call acts.
    SetNow(At(2026, 12, 2));
    // On 2 December a second start-up that acted would take up Christmas, so a current event that
    // is still the Pig shows that this call did nothing.
    calendar->OnStart();
    EXPECT_EQ(calendar->currentEvent, SeasonalEvent::Pig);
    // The notifications read the dated calendar; entries a script puts in take its place.
    const std::vector<EventData::EventEntry> entries = calendar->CalendarEntries();
    ASSERT_EQ(entries.size(), 4u);  // Christmas, Valentine, Easter and the dated Pig hunt
    EXPECT_EQ(entries[0].event, SeasonalEvent::Christmas);
    // True for an event with fixed dates, false for a hunt dated from a launch.
    EXPECT_TRUE(entries[0].specificTimed);
    EXPECT_EQ(entries[3].event, SeasonalEvent::Pig);
    EXPECT_EQ(entries[3].end, At(2026, 11, 14, 20));
    EXPECT_FALSE(entries[3].specificTimed);
    calendar->eventEntries = {{SeasonalEvent::Dog, At(2026, 12, 1), At(2026, 12, 5), false}};
    ASSERT_EQ(calendar->CalendarEntries().size(), 1u);
    GameObject::Destroy(shipped);
}

TEST_F(Calendar, TheBannersCountdownAndSpendTexts) {
    GameObject* banner = GameObject::Create("Banner");
    Label* timer = GameObject::Create("EventTimer", banner)->AddComponent<Label>();
    Label* spend = GameObject::Create("SpendText", banner)->AddComponent<Label>();
    // Both the label and the shaker start switched off, so that the calls below can be seen to
    // turn them on.
    spend->gameObject().SetActive(false);
    ExclamationShaker* shaker = GameObject::Create("Shaker", banner)->AddComponent<ExclamationShaker>();
    shaker->SetEnabled(false);
    // Copied now, because every later instant in the test is counted from this hunt's end.
    const Clock::Instant end = events->eventEndDate;
    SetNow(end - days{3} - hours{4});
    events->SetTime(timer, shaker);
    EXPECT_EQ(timer->text, "3D 4H");
    EXPECT_FALSE(shaker->enabled()) << "the shaker waits for the last day";
    SetNow(end - hours{1} - minutes{30});
    events->SetTime(timer, shaker);
    EXPECT_EQ(timer->text, "1H 30M");
    EXPECT_TRUE(shaker->enabled());
    // Outside the spend window the text is left alone.
    events->EventOverSpend(spend);
    EXPECT_FALSE(spend->gameObject().activeSelf());
    EXPECT_TRUE(spend->text.empty());
    // The hunt's end: the spend window opens and counts down its two days.
    SetNow(end + minutes{1});
    // SetTime itself notices that the hunt is over and opens the spend window; no other call is
    // made in between.
    events->SetTime(timer, shaker);
    EXPECT_EQ(timer->text, "1H 30M") << "nothing left to count: the text stays";
    ASSERT_TRUE(events->spendWindowOpen);
    events->EventOverSpend(spend);
    EXPECT_TRUE(spend->gameObject().activeSelf());
    EXPECT_EQ(spend->text, "1D 23H");
    // The window is two days long, so 59 seconds are left. This text has a small "s", where the
    // event's own countdown has a capital.
    SetNow(end + days{2} - seconds{59});
    events->EventOverSpend(spend);
    EXPECT_EQ(spend->text, "59s");
    SetNow(end + days{2});
    events->EventOverSpend(spend);
    EXPECT_EQ(spend->text, "59s") << "no whole second left: the last text stays";
    GameObject::Destroy(banner);
}

namespace {
// The "best" flag tells an event's two pets apart: asking with true takes the entry that has it
// set, with false the other. The Pig has only a best one.
constexpr const char* Skinned = R"({"events": [
  {"key": "Christmas", "start": {"month": 12, "day": 1, "hour": 0}, "end": {"month": 1, "day": 6, "hour": 20},
   "icon": "XmasToken", "header": "XmasHeader", "splash": "XmasSplash", "gradient": "XmasBack",
   "bigCollectable": "XmasBig", "smallCollectable": "XmasSmall",
   "characterIcons": [{"sprite": "XmasCatIcon", "best": true, "characterId": 15}, {"sprite": "ElfIcon", "best": false, "characterId": 16}]},
  {"key": "Pig", "icon": "PigToken", "characterIcons": [{"sprite": "PigIcon", "best": true, "characterId": 22}]},
  {"key": "Dog", "characterIcons": [{"sprite": "DogIcon", "best": true, "characterId": 25}]},
  {"key": "Lamb", "header": 7},
  {"key": "Lioness", "characterIcons": {"sprite": "LionIcon"}},
  {"key": "Zebra"}
]})";
}  // namespace

TEST_F(Calendar, SkinsFollowTheCurrentEventAndKeepOneRequestPerImage) {
    ASSERT_TRUE(events->LoadDefinitions(Skinned));
    // A pet id outside the table, a picture that is not text and a pet list that is not a list.
    ASSERT_EQ(events->eventPrefabs.size(), 3u);
    EXPECT_FALSE(events->Definition(SeasonalEvent::Dog));
    // "Plain" marks a picture that no skin has touched.
    const auto image = [](const char* name) {
        Image* picture = GameObject::Create(name)->AddComponent<Image>();
        picture->sprite = "Plain";
        return picture;
    };
    Image* icon = image("Icon");
    Image* header = image("Header");
    Image* pet = image("Pet");
    // Set directly, since the pictures depend on the current event and not on its dates.
    events->currentEvent = SeasonalEvent::Pig;
    for (int ask = 0; ask < 3; ++ask) {
        events->SetEventIcon(icon);
        events->SetHeaderIcon(header);
        events->SetCharacterIcon(pet, true);
    }
    // Nine calls leave three requests, one for each image. The header counts as well, although the
    // Pig gives it no picture, and so it can be filled when the event changes.
    EXPECT_EQ(events->SkinRequests(), 3u);
    EXPECT_EQ(icon->sprite, "PigToken");
    EXPECT_EQ(header->sprite, "Plain");  // the hunt has no header of its own
    EXPECT_EQ(pet->sprite, "PigIcon");
    EXPECT_EQ(MenuSeasonalEvent::bestCharacterId, 22);
    // Without an image only the pet's id is set; -1 means that the event has no second pet.
    events->SetCharacterIcon(nullptr, false);
    EXPECT_EQ(MenuSeasonalEvent::secondCharacterId, -1);

    // The step lets the destruction take effect. ApplyEventIcons then drops the lost icon's
    // request, from three to two, and gives the other two images the Christmas pictures without
    // their being asked for again.
    GameObject::Destroy(&icon->gameObject());
    engine.Step(1.0f / 60.0f);
    events->currentEvent = SeasonalEvent::Christmas;
    events->ApplyEventIcons();
    EXPECT_EQ(events->SkinRequests(), 2u);
    EXPECT_EQ(header->sprite, "XmasHeader");
    EXPECT_EQ(pet->sprite, "XmasCatIcon");
    events->SetCharacterIcon(nullptr, false);
    EXPECT_EQ(MenuSeasonalEvent::secondCharacterId, 16);
    EXPECT_EQ(events->EventPetId(true), 15);

    // A screen built anew: the destroyed one's request goes as the new one comes.
    GameObject::Destroy(&pet->gameObject());
    engine.Step(1.0f / 60.0f);
    Image* rebuilt = image("RebuiltPet");
    events->SetCharacterIcon(rebuilt, true);
    EXPECT_EQ(events->SkinRequests(), 2u);
    EXPECT_EQ(rebuilt->sprite, "XmasCatIcon");

    events->SetSplashScreen();
    EXPECT_EQ(GameLoadingScreen::loadingImage, "XmasSplash");
    events->currentEvent = SeasonalEvent::None;
    events->SetGradient(header);
    EXPECT_EQ(header->sprite, "XmasHeader");  // no event: nothing changes
    // Both are static and would carry this test's pictures and pet ids into the next one.
    GameLoadingScreen::loadingImage.clear();
    MenuSeasonalEvent::ResetStatics();
}

// The item list may come with seven entries although eight are read; a hunt of no days reads as one.
TEST(EventShopPrices, AMissingRemoteEntryTakesItsDefault) {
    // The prices are static functions, so no calendar is needed, only the server's values. The
    // first and seventh prices are read as sent, 1 and 7, and the missing eighth becomes 350.
    RemoteConfigWorld world(ServerValues({{"EventItemsPrice", "1,2,3,4,5,6,7"}, {"EventsDuration", "0,6,7,8,9"}}));
    world.StartUp();
    EXPECT_EQ(EventData::EventPinataCost(), 1);
    EXPECT_EQ(EventData::EventPose1Cost(), 7);
    EXPECT_EQ(EventData::EventPose2Cost(), 350);
    EXPECT_EQ(EventData::EventSmallCollectablesEarned(), 50);
    // Both costs fit 100 for each day of the hunt: the duration 0 is taken as 1 and gives 100, and
    // the 6 after it gives 600.
    EXPECT_EQ(EventData::GetCurrentEventPetCost(static_cast<int>(Characters::SpottedPig)), 100);
    EXPECT_EQ(EventData::GetCurrentEventPetCost(static_cast<int>(Characters::Dalmatian)), 600);
    EXPECT_EQ(EventData::GetCurrentEventPetCost(static_cast<int>(Characters::ElfCat)), 820);
}
