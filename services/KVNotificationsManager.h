#pragma once
#include <cstdint>
#include <string>

#include "engine/Clock.h"
#include "platform/KVNotificationChannel.h"
#include "engine/TestResets.h"

// The notification facade over the phone's notification library (LocalNotifications). Times are
// absolute instants; the library is given the delay in whole seconds from the device clock's now. A
// time at or before now schedules nothing (logged), so a reminder never fires at once for a moment
// already gone. Main thread.
class KVNotificationsManager {
public:
    // Creates the default channel; from API level 33 asks for the permission to post.
    static void Create();
    static void CancelAllNotifications();
    // The id of the notification whose tap started the game; outside 0..16 when none did.
    static int FromNotification();
    static void ScheduleBasicNotification(int id, const KVNotificationChannel& channel, Clock::Instant when,
                                          const std::string& title, const std::string& contents);
    static void ScheduleImageNotification(int id, const KVNotificationChannel& channel, Clock::Instant when,
                                          const std::string& title, const std::string& contents, const std::string& imageName);
    // Removes itself when the countdown ends, with no completion text.
    static void ScheduleCountdownNotification(int id, const KVNotificationChannel& channel, Clock::Instant when,
                                              const std::string& title, const std::string& contents,
                                              std::int64_t countdownTime);
    // The library's verbose logging (the permission line).
    static inline bool verboseLogging = true;
};
HOPLARK_TEST_RESET(Services, KVNotificationsManager, [] { KVNotificationsManager::verboseLogging = true; });
