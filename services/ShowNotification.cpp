/*
 * Turns the saved game state, the remote settings and the live-event calendar into local
 * notifications while the game is out of focus. Losing focus reads TempData::cachedNow once and
 * hands that instant to four schedulers that do not depend on each other; regaining it cancels
 * what was scheduled. The pinata-ready, pet-care and freebie times pass through CheckHours to stay
 * out of the night, while the countdown and event times are used as computed. Apart from this, a
 * routine started in Awake reports which kind of notification opened the game.
 */
#include "services/ShowNotification.h"

#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "core/KVDebug.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/DateText.h"
#include "engine/Device.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "services/FirebaseManager.h"
#include "services/KVNotificationsManager.h"
#include "services/SeasonalEvent.h"
#include "services/ServicesHost.h"

namespace {
using namespace std::chrono;
using Instant = Clock::Instant;
constexpr int QuietEndHour = 9;     // reminders wait until 09:00
constexpr int QuietStartHour = 21;  // from 21:00

const KVNotificationChannel& Channel() { return KVNotificationChannel::defaultChannel(); }

// Local hour and the local midnight of an instant.
local_days LocalDay(Instant t) { return floor<days>(Clock::ToLocal(t)); }
int LocalHour(Instant t) { return static_cast<int>(floor<hours>(Clock::ToLocal(t) - LocalDay(t)).count()); }

struct Hunt {
    SeasonalEvent event;
    const char* name;
    // The place of this event's start time in RemoteConfigData::EventsStartNotifs.
    int index;
};
constexpr std::array<Hunt, 8> Hunts{{{SeasonalEvent::Pig, "Pig Hunt", 0},
                                     {SeasonalEvent::Dog, "Dog Hunt", 1},
                                     {SeasonalEvent::Lamb, "Lamb Hunt", 2},
                                     {SeasonalEvent::Lioness, "Lioness Hunt", 3},
                                     {SeasonalEvent::Zebra, "Zebra Hunt", 4},
                                     {SeasonalEvent::Christmas, "Snowman Rush", 5},
                                     {SeasonalEvent::Valentine, "Love Rush", 6},
                                     {SeasonalEvent::Easter, "Egg Rush", 7}}};

const Hunt* HuntOf(SeasonalEvent event) {
    for (const Hunt& h : Hunts) {
        if (h.event == event) return &h;
    }
    return nullptr;
}

// The event announced from the saved flags when the calendar chose none.
SeasonalEvent EventFromFlags() {
    // The order of the tests is the order of the events: the first one neither active nor finished
    // wins. With Pig finished and Dog active the answer is Lamb. Lioness is also passed over once
    // she is unlocked, and an active Zebra gives None, which leaves nothing to announce.
    if (!SaveData::PigEventActive() && !SaveData::PigEventFinished()) return SeasonalEvent::Pig;
    if (!SaveData::DogEventActive() && !SaveData::DogEventFinished()) return SeasonalEvent::Dog;
    if (!SaveData::LambEventActive() && !SaveData::LambEventFinished()) return SeasonalEvent::Lamb;
    if (!SaveData::LionessEventActive() && !SaveData::LionessEventFinished() && !SaveData::LionessUnlocked())
        return SeasonalEvent::Lioness;
    if (SaveData::ZebraEventActive()) return SeasonalEvent::None;
    if (!SaveData::ZebraEventFinished()) return SeasonalEvent::Zebra;
    return SeasonalEvent::None;
}

void SchedulePinata(Instant now) {
    std::optional<Instant> ready;
    if (ServicesHost::Current().RegularPinataOpenable()) {
        // No wait is left to count down, so the reminder simply comes an hour from now.
        ready = now + hours(1);
    } else if (auto start = DateText::Parse(SaveData::RegularPinataStart())) {
        const std::vector<int>& wait = RemoteConfigData::CoinsPinata();
        // The setting is read as hours, then minutes; a missing entry counts as 0. A start at
        // 12:00 with {2, 15} is ready at 14:15.
        const long long h = wait.size() > 0 ? wait[0] : 0;
        const long long m = wait.size() > 1 ? wait[1] : 0;
        ready = *start + hours(h) + minutes(m);
        const seconds left = *ready - now;
        const int hour = LocalHour(*ready);
        // The countdown shows 30 minutes from now, so more than that must be left. The hour test
        // admits ready times from 10:00 to 20:59 local.
        if (left > minutes(30) && hour >= 10 && hour <= 20) {
            KVNotificationsManager::ScheduleCountdownNotification(1, Channel(), now + minutes(30), "👀 Rewards coming soon!  👀", "",
                                                                  left.count());
        }
    } else if (!SaveData::RegularPinataStart().empty()) {
        // A start that does not read skips the pinata's reminders only.
        Log::Warning("ShowNotification: RegularPinataStart '" + SaveData::RegularPinataStart() + "' does not read; no pinata reminder");
    }
    // A ready time that has already passed gets no reminder.
    if (ready && *ready > now) {
        KVNotificationsManager::ScheduleImageNotification(
            0, Channel(), ShowNotification::CheckHours(*ready), "🎉 Smash the Piñata, get your reward! 💰",
            "Pinata is ready to be opened. Come back and help your pet smash it to get the rewards inside.", "pinata_notif_image");
    }
}

void ScheduleEvents(Instant now) {
    const std::optional<ServicesHost::EventCalendar> events = ServicesHost::Current().LiveEventCalendar();
    // Doubles as the mode of the loop: from 0 up, entries compete for the nearest start; below 0,
    // they are matched against the reference instant. Starting at 365 leaves out events a year or
    // more away.
    double best = 365.0;  // days to the nearest coming event; below 0 once the current one is met
    SeasonalEvent chosen = SeasonalEvent::None;
    Instant reference = TempData::MinDateTime();
    if (events) {
        for (const ServicesHost::CalendarEntry& entry : events->entries) {
            if (entry.event == events->current) {
                const std::string title = Localization::Get(events->titleKey);
                // More than a day must be left for this pair of reminders, so both times lie ahead
                // of now.
                if (entry.end - days(1) > now) {
                    KVNotificationsManager::ScheduleBasicNotification(
                        3, Channel(), entry.end - days(1), title + " Ends soon!",
                        title + " is ending in 24 Hours! Hurry to collect as many tokens as you can before time runs out!");
                    KVNotificationsManager::ScheduleCountdownNotification(
                        4, Channel(), entry.end - hours(6), title + " Ends Today!",
                        title + " is ending in 6 Hours! Hurry, collect tokens to claim rewards before it's over!", 21600);
                }
                // From here on the loop looks for the event that runs two days after this one
                // ends. This entry cannot match itself, since its end lies before the reference.
                reference = entry.end + days(2);
                best = -1.0;
            }
            if (!entry.specificTimed) continue;
            if (best >= 0.0) {
                const double daysAway = duration<double, days::period>(entry.start - now).count();
                // Starts 10 and 4 days away leave 4 in best; a start in the past has a negative
                // distance and is passed over.
                if (daysAway > 0.0 && daysAway < best) {
                    reference = entry.start - hours(12);
                    chosen = entry.event;
                    best = daysAway;
                }
            } else if (reference >= entry.start && reference < entry.end) {
                chosen = entry.event;
            }
        }
    }
    const Hunt* hunt = HuntOf(chosen != SeasonalEvent::None ? chosen : EventFromFlags());
    const std::vector<Instant>& starts = RemoteConfigData::EventsStartNotifs();
    if (!hunt) return;
    if (starts.empty()) {
        Log::Info("ShowNotification: no event start times configured; no event announcement");
        return;
    }
    // A list shorter than the table lends its last time to the events beyond it: with 3 times,
    // Zebra's index 4 becomes 2. The empty list has returned above, so size() - 1 cannot wrap
    // round.
    const Instant configured = starts[std::min<std::size_t>(static_cast<std::size_t>(hunt->index), starts.size() - 1)];
    // Only the local time of day is taken from the configured instant; the day comes from the
    // reference. For an event starting at 00:00 on 4 May the reference is noon on 3 May, so a
    // configured 18:30 gives 18:30 on 3 May, and the added day below puts the notification at
    // 18:30 on 4 May.
    const auto timeOfDay = floor<minutes>(Clock::ToLocal(configured) - LocalDay(configured));
    const Instant announce = Clock::FromLocal(LocalDay(reference) + timeOfDay);
    const std::string name = hunt->name;
    KVNotificationsManager::ScheduleBasicNotification(2, Channel(), announce + days(1), name + " Started!",
                                                      name + " has started! Come and collect tokens to unlock new pets!");
}

void SchedulePetCare(Instant now) {
    const std::vector<std::string> names = SaveData::CustomNames();
    const int pet = SaveData::CurrentCharacter();
    // The saved pet number is checked against both ends of the list, as the names may be fewer
    // than the pets; a pet without a name gets the general wording below.
    std::string name = pet >= 0 && static_cast<std::size_t>(pet) < names.size() ? names[static_cast<std::size_t>(pet)] : "";
    if (name.empty()) name = "Your Pet";
    using S = ShowNotification;
    // The four delays count from the same now and are then moved out of the quiet hours one by
    // one, so several can meet. Focus lost at 20:30 gives 21:30 and 04:30 for the first two, and
    // both move to 09:00 the next day.
    KVNotificationsManager::ScheduleImageNotification(5, Channel(), S::CheckHours(now + hours(1)), "🚨 Call the poop patrol! 💩",
                                                      name + " has left a mess! Come clean it up", "poop_notif_image");
    KVNotificationsManager::ScheduleImageNotification(6, Channel(), S::CheckHours(now + hours(8)), "😋 It's meal time 🤤",
                                                      "It's mealtime for " + name + "! Let's go, Feed your furry friend now!",
                                                      "bowl_notif_image");
    KVNotificationsManager::ScheduleImageNotification(7, Channel(), S::CheckHours(now + days(1)), "🥺 " + name + " is feeling lonely 😔",
                                                      name + " is feeling lonely, come play!", "sad_notif_image");
    KVNotificationsManager::ScheduleImageNotification(8, Channel(), S::CheckHours(now + days(2)), "🧼 " + name + " needs cleaning! 🛁",
                                                      "Get the soap, " + name + " needs cleaning!", "bath_notif_image");
}

void ScheduleFreebies(Instant now) {
    Instant reset = SaveData::GetPlayPassTimerSave("LeftFreebie");
    // The right timer is looked at only when the left one is not running. When neither lies ahead,
    // there is no reset to announce.
    if (reset <= now) reset = SaveData::GetPlayPassTimerSave("RightFreebie");
    if (reset <= now) return;
    KVNotificationsManager::ScheduleImageNotification(17, Channel(), ShowNotification::CheckHours(reset), "💰 Freebies are ready! 🎉",
                                                      "Shop freebies have reset! Open to collect!", "box_notif_image");
}
}  // namespace

void ShowNotification::Awake() {
    KVNotificationsManager::Create();
    StartRoutine(LogFromNotificationEvent());
}

void ShowNotification::CSDashmerePostFocus(bool focus) {
    if (Device::SystemLanguage() != "English") return;
    if (!focus) {
        SetUpNotifications();
        return;
    }
    KVDebug::Log("Cancelling Notifications");
    KVNotificationsManager::CancelAllNotifications();
}

void ShowNotification::SetUpNotifications() {
    const Instant now = TempData::cachedNow;
    SchedulePinata(now);
    ScheduleEvents(now);
    SchedulePetCare(now);
    ScheduleFreebies(now);
}

Clock::Instant ShowNotification::CheckHours(Clock::Instant dateTime) {
    const int hour = LocalHour(dateTime);
    // The new time is built from the local midnight and not by adding hours to the instant, so it
    // reads 09:00 on the local clock. 23:15 on the 4th becomes 09:00 on the 5th; 20:59 stays as it
    // is.
    if (hour < QuietEndHour) return Clock::FromLocal(LocalDay(dateTime) + hours(QuietEndHour));
    if (hour >= QuietStartHour) return Clock::FromLocal(LocalDay(dateTime) + days(1) + hours(QuietEndHour));
    return dateTime;
}

std::string ShowNotification::KindOfId(int id) {
    switch (id) {
        case 0: case 1: case 9: return "Pinata";
        case 2: case 3: case 4: case 10: case 11: case 12: return "Event";
        case 5: case 6: case 7: case 8: case 13: case 14: case 15: case 16: return "PetCare";
        // The empty text makes LogFromNotificationEvent end without a report.
        default: return "";
    }
}

Routine ShowNotification::LogFromNotificationEvent() {
    co_await RealSeconds(5.0f);
    const std::string kind = KindOfId(KVNotificationsManager::FromNotification());
    if (kind.empty()) co_return;
    const auto local = Clock::ToLocal(TempData::cachedNow);
    // Splits the time since local midnight. The parts are not padded, so 09:05 is logged as "9:5".
    const auto time = hh_mm_ss(local - floor<days>(local));
    const std::string clicked = std::to_string(time.hours().count()) + ":" + std::to_string(time.minutes().count());
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogEvent("Notification", std::vector<AnalyticsParameter>{{"Type", kind}, {"TimeClicked", clicked}});
}
