/*
 * Checks which local notifications are scheduled when the player leaves the game, and what is
 * reported when one of them starts it. In the fixture tests Leave sets the clocks and calls
 * CSDashmerePostFocus(false) on a new ShowNotification, which fills the schedule; When and Text
 * read it back by id. Saved names, pinata start, language and services profile have to be set
 * before Leave, because the schedule is worked out during that call. The loops that schedule reset
 * the notifications first, so an earlier case can't satisfy a later one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/DateText.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/LocalTimeZone.h"
#include "engine/Time.h"
#include "events/EventData.h"
#include "services/KVNotificationsManager.h"
#include "platform/LocalNotifications.h"
#include "platform/ServicesProfile.h"
#include "services/ShowNotification.h"
#include "tests/EmptyTestScene.h"
#include "tests/core/RemoteConfigTestSupport.h"

namespace {
using namespace std::chrono;

// 28/12/2026 at the given UTC hour and minute; the phone's zone is UTC.
Clock::Instant At(int hour, int minute = 0) {
    return sys_days{year{2026} / December / 28} + hours(hour) + minutes(minute);
}

class ShowNotificationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadEmptyTestScene(*world.engine)); }
    // Schedules as if the player left at `now`. The clock and the cached time get the same value,
    // so the result can't depend on which of them is read, and the zone is fixed at offset zero so
    // due times compare directly with those At builds. The object stays in the scene, so a second
    // call adds another beside it.
    void Leave(Clock::Instant now) {
        LocalTimeZone::Fix(seconds(0));
        Clock::Set(now);
        TempData::cachedNow = now;
        GameObject* go = GameObject::Create("ShowNotification");
        go->AddComponent<ShowNotification>()->CSDashmerePostFocus(false);
    }
    static std::optional<std::string> When(int id) {
        const ScheduledNotification* n = LocalNotifications::Current().Find(id);
        if (!n) return std::nullopt;
        return DateText::Format(n->due);
    }
    static std::string Text(int id) {
        const ScheduledNotification* n = LocalNotifications::Current().Find(id);
        return n ? n->text : "";
    }
    // A pinata start that makes the pinata ready at `ready`.
    static void PinataReadyAt(Clock::Instant ready) {
        const auto& wait = RemoteConfigData::CoinsPinata();
        // Works back from the ready time by the configured wait, hours first and minutes second,
        // with an absent entry counted as zero. A wait of {3, 30} and a ready time of 15:00 would
        // give a start of 11:30.
        const auto start = ready - hours(wait.size() > 0 ? wait[0] : 0) - minutes(wait.size() > 1 ? wait[1] : 0);
        SaveData::SetRegularPinataStart(DateText::Format(start));
    }
    RemoteConfigWorld world;
};

TEST_F(ShowNotificationTest, PetCareRemindersKeepOutOfTheQuietHours) {
    struct Case {
        int hour, minute;
        std::string name;
        int id;
        std::string when;
        std::string textStart;
    };
    // A due time in the night moves to the next 09:00: id 5 lands on the following morning after
    // leaving at 22:30, and on the same day after leaving at 07:00. Daytime ones stay put, 8 hours
    // after leaving for id 6, 24 for id 7 and 48 for id 8.
    const Case cases[] = {
        {22, 30, "", 5, "29/12/2026 09:00:00", "Your Pet has left a mess! Come clean it up"},
        {22, 30, "Biscuit", 5, "29/12/2026 09:00:00", "Biscuit has left a mess! Come clean it up"},
        {7, 0, "", 6, "28/12/2026 15:00:00", "It's mealtime for Your Pet!"},
        {7, 0, "", 5, "28/12/2026 09:00:00", "Your Pet has left"},
        {12, 0, "", 7, "29/12/2026 12:00:00", "Your Pet is feeling lonely"},
        {12, 0, "", 8, "30/12/2026 12:00:00", "Get the soap, Your Pet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " id " + std::to_string(c.id));
        LocalNotifications::ResetForTests();
        // The whole list is written afresh for each case, so Biscuit doesn't carry over; an empty
        // name gives "Your Pet" in the text.
        std::vector<std::string> names(SaveData::CustomNameCount);
        names[static_cast<std::size_t>(SaveData::CurrentCharacter())] = c.name;
        SaveData::SetCustomNames(names);
        Leave(At(c.hour, c.minute));
        EXPECT_EQ(When(c.id), c.when);
        EXPECT_EQ(Text(c.id).rfind(c.textStart, 0), 0u) << Text(c.id);
    }
}

TEST_F(ShowNotificationTest, ThePinataReminderAndItsCountdown) {
    struct Case {
        const char* what;
        std::optional<Clock::Instant> ready;  // none: the given saved text
        const char* saved;
        std::optional<std::string> id0, id1;
    };
    // Leaving is at 12:00 throughout. Id 0 falls at the ready time, or at 09:00 the next day when
    // that is 23:00. Id 1 comes half an hour after leaving, here only for the pinata ready at
    // 15:00. A ready time in the past, an empty start and an unreadable one schedule neither.
    const Case cases[] = {
        {"ready in 20 minutes", At(12, 20), "", "28/12/2026 12:20:00", std::nullopt},
        {"ready at 23:00", At(23), "", "29/12/2026 09:00:00", std::nullopt},
        {"ready at 15:00", At(15), "", "28/12/2026 15:00:00", "28/12/2026 12:30:00"},
        {"ready an hour ago", At(11), "", std::nullopt, std::nullopt},
        {"never started", std::nullopt, "", std::nullopt, std::nullopt},
        {"an unreadable start", std::nullopt, "not a date", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalNotifications::ResetForTests();
        if (c.ready) {
            PinataReadyAt(*c.ready);
        } else {
            SaveData::SetRegularPinataStart(c.saved);
        }
        Leave(At(12));
        EXPECT_EQ(When(0), c.id0);
        EXPECT_EQ(When(1), c.id1);
        // The rest of the schedule goes on.
        EXPECT_TRUE(When(5).has_value());
    }
    LocalNotifications::ResetForTests();
    PinataReadyAt(At(15));
    Leave(At(12));
    // The countdown spans leaving to ready, 12:00 to 15:00 or 10800 seconds, although the
    // notification itself is due at 12:30.
    EXPECT_EQ(LocalNotifications::Current().Find(1)->countdownSeconds, 3 * 3600);
}

TEST_F(ShowNotificationTest, TheCurrentEventsClosingRemindersNeedADayLeft) {
    // The event has been running since noon the day before. With 10 hours left it ends at 22:00
    // and gets neither reminder; with 30 it ends at 18:00 the next day and gets both.
    for (auto [endHours, scheduled] : {std::pair{10, false}, std::pair{30, true}}) {
        SCOPED_TRACE(endHours);
        LocalNotifications::ResetForTests();
        GameObject* go = GameObject::Create("EventData");
        EventData* events = go->AddComponent<EventData>();
        events->currentEvent = SeasonalEvent::Dog;
        events->eventTitleKey = "Dog Hunt";
        events->eventEntries = {{SeasonalEvent::Dog, At(12) - hours(24), At(12) + hours(endHours), true}};
        Leave(At(12));
        EXPECT_EQ(When(3).has_value(), scheduled);
        EXPECT_EQ(When(4).has_value(), scheduled);
        if (scheduled) {
            EXPECT_EQ(LocalNotifications::Current().Find(3)->title, "Dog Hunt Ends soon!");
        }
        GameObject::Destroy(go);
        world.engine->Step(1.0f / 60.0f);
    }
}

TEST_F(ShowNotificationTest, NothingIsScheduledOnANonEnglishPhoneOrAtAPastTime) {
    Device::SetSystemLanguage("French");
    Leave(At(22, 30));
    EXPECT_TRUE(LocalNotifications::Current().Scheduled().empty());
    Device::SetSystemLanguage("English");
    Clock::Set(At(12));
    // The language is English again, so the time alone decides: a due time one second ago is
    // refused, and so is one equal to the present instant.
    KVNotificationsManager::ScheduleBasicNotification(3, KVNotificationChannel::defaultChannel(), At(12) - seconds(1), "t", "c");
    KVNotificationsManager::ScheduleBasicNotification(4, KVNotificationChannel::defaultChannel(), At(12), "t", "c");
    EXPECT_TRUE(LocalNotifications::Current().Scheduled().empty());
    // Far ahead, the delay does not wrap.
    const Clock::Instant far = At(12) + hours(24 * 365 * 80);
    // 80 years of 365 days are 2,522,880,000 seconds, more than a signed 32-bit count can hold
    // (2,147,483,647).
    KVNotificationsManager::ScheduleBasicNotification(3, KVNotificationChannel::defaultChannel(), far, "t", "c");
    ASSERT_NE(LocalNotifications::Current().Find(3), nullptr);
    EXPECT_EQ(LocalNotifications::Current().Find(3)->due, far);
}

TEST_F(ShowNotificationTest, TheSameIdReplacesAndAFiredOneIsGone) {
    Leave(At(12));
    const std::size_t count = LocalNotifications::Current().Scheduled().size();
    Leave(At(12));
    EXPECT_EQ(LocalNotifications::Current().Scheduled().size(), count);
    Clock::Set(At(13));
    // By 13:00 id 5 alone has come due; FireDue returns it and takes it out of the schedule.
    const auto fired = LocalNotifications::Current().FireDue();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].id, 5);
    EXPECT_EQ(LocalNotifications::Current().Find(5), nullptr);
}

TEST_F(ShowNotificationTest, PermissionIsAskedFromApiLevel33) {
    // The refusal is in force for both rounds. At level 32 permission isn't asked for and id 5 is
    // scheduled regardless; at 33 it is asked for, refused, and id 5 stays out.
    ServicesProfile::Set({{"notifications", {{"permission", "refused"}}}});
    for (auto [api, scheduled] : {std::pair{32, true}, std::pair{33, false}}) {
        SCOPED_TRACE(api);
        LocalNotifications::ResetForTests();
        Device::SetApiLevel(api);
        Leave(At(12));
        EXPECT_EQ(LocalNotifications::Current().PermissionAsked(), api >= 33);
        EXPECT_EQ(When(5).has_value(), scheduled);
    }
}

TEST(ShowNotificationKindTest, EachIdHasItsAnalyticsKind) {
    const std::pair<int, const char*> cases[] = {{0, "Pinata"}, {1, "Pinata"}, {9, "Pinata"}, {2, "Event"},    {12, "Event"},
                                                 {5, "PetCare"}, {6, "PetCare"}, {16, "PetCare"}, {17, ""}, {-1, ""}};
    for (auto [id, kind] : cases) EXPECT_EQ(ShowNotification::KindOfId(id), kind) << id;
}

TEST(ShowNotificationReportTest, AStartFromTheMealReminderIsReportedAfterFiveRealSeconds) {
    for (auto [from, sent] : {std::pair{6, true}, std::pair{17, false}}) {
        SCOPED_TRACE(from);
        RemoteConfigWorld world;
        world.StartUp();
        ServicesProfile::Set({{"notifications", {{"fromNotification", from}}}});
        LocalNotifications::ResetForTests();
        ASSERT_TRUE(LoadEmptyTestScene(*world.engine));
        LocalTimeZone::Fix(seconds(0));
        TempData::cachedNow = At(9, 5);
        GameObject::Create("ShowNotification")->AddComponent<ShowNotification>();
        auto count = [&] {
            int n = 0;
            for (const auto& e : world.Analytics().Events()) n += e.name == "Notification";
            return n;
        };
        world.engine->Step(1.0f);
        EXPECT_EQ(count(), 0);
        // Seven seconds have passed after this loop: the first step was too early for the event,
        // and these six carry it past the wait. Id 17 has no kind and still sends nothing.
        for (int i = 0; i < 6; ++i) world.engine->Step(1.0f);
        ASSERT_EQ(count(), sent ? 1 : 0);
        if (!sent) continue;
        const auto& event = world.Analytics().Events().back();
        ASSERT_EQ(event.parameters.size(), 2u);
        EXPECT_EQ(std::get<std::string>(event.parameters[0].value), "PetCare");
        // The cached time of 09:05 is written without leading zeros.
        EXPECT_EQ(std::get<std::string>(event.parameters[1].value), "9:5");
    }
}
}  // namespace
