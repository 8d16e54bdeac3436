/*
 * Turns reminders with an absolute time into delayed requests to the phone's notification library.
 * The three public schedule methods differ just in the record they fill; the shared Schedule
 * helper then checks permission, works out the delay and hands the record over. Create should run
 * first, since it makes the default channel and asks for the permission without which Schedule
 * drops the reminder.
 */
#include "services/KVNotificationsManager.h"

#include "engine/Log.h"
#include "platform/LocalNotifications.h"

namespace {
using Kind = ScheduledNotification::Kind;

// A dropped reminder is not kept for later: once permission is granted, the caller has to schedule
// it again.
void Schedule(ScheduledNotification notification, Clock::Instant when) {
    LocalNotifications& library = LocalNotifications::Current();
    if (!library.PermissionGranted()) {
        if (KVNotificationsManager::verboseLogging)
            Log::Info("KVNotificationsManager:: Could not set up notification as the user hasn't granted permission!");
        return;
    }
    // 64-bit seconds: a far date must not wrap into a near one.
    const std::int64_t delay = std::chrono::duration_cast<std::chrono::seconds>(when - Clock::UtcNow()).count();
    // The cast cuts fractions off, so 90.7 seconds ahead becomes 90, while 0.9 seconds ahead
    // becomes 0 and is dropped like a past time.
    if (delay <= 0) {
        Log::Info("KVNotificationsManager:: notification " + std::to_string(notification.id) + " not set: its time has passed");
        return;
    }
    library.Schedule(std::move(notification), delay);
}
}  // namespace

void KVNotificationsManager::Create() {
    LocalNotifications& library = LocalNotifications::Current();
    library.CreateChannel(KVNotificationChannel::defaultChannel());
    // Asks again on each Create call for as long as permission is not granted.
    if (!library.PermissionGranted()) library.RequestPermission();
}

void KVNotificationsManager::CancelAllNotifications() { LocalNotifications::Current().CancelAll(); }

int KVNotificationsManager::FromNotification() { return LocalNotifications::Current().LaunchedFrom(); }

void KVNotificationsManager::ScheduleBasicNotification(int id, const KVNotificationChannel& channel, Clock::Instant when,
                                                       const std::string& title, const std::string& contents) {
    // The record is filled by position, so the values must follow the field order of
    // ScheduledNotification. Of the channel, its id alone is passed on.
    Schedule({id, Kind::Basic, channel.channelId, {}, title, contents, "", 0}, when);
}

void KVNotificationsManager::ScheduleImageNotification(int id, const KVNotificationChannel& channel, Clock::Instant when,
                                                       const std::string& title, const std::string& contents,
                                                       const std::string& imageName) {
    Schedule({id, Kind::Image, channel.channelId, {}, title, contents, imageName, 0}, when);
}

void KVNotificationsManager::ScheduleCountdownNotification(int id, const KVNotificationChannel& channel, Clock::Instant when,
                                                           const std::string& title, const std::string& contents,
                                                           std::int64_t countdownTime) {
    // countdownTime is handed over as given, with no check against the moment the notification
    // appears.
    Schedule({id, Kind::Countdown, channel.channelId, {}, title, contents, "", countdownTime}, when);
}
