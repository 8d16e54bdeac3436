#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "platform/KVNotificationChannel.h"
#include "engine/TestResets.h"

// One notification the phone holds for later.
struct ScheduledNotification {
    enum class Kind { Basic, Image, Countdown };
    int id = 0;
    Kind kind = Kind::Basic;
    std::string channelId;
    Clock::Instant due{};  // the device clock's now at scheduling plus the delay
    std::string title;
    std::string text;
    std::string image;                  // Image only: the resource name
    std::int64_t countdownSeconds = 0;  // Countdown only

    static const char* KindName(Kind kind);
};

// The phone's notification library, as a local stand-in: it records what the game asks of it and posts
// nothing. Behaviour comes from the services profile section "notifications" (a bad field logs and
// keeps its default):
//   "permission"        "granted" (default) or "refused": the player's answer when asked, which
//                       happens only from API level 33 (below it, posting needs no permission)
//   "fromNotification"  the id of the notification whose tap started the game (default -1: none)
// Main thread.
class LocalNotifications {
public:
    static constexpr int NotFromNotification = -1;

    // The stand-in in use; made from the profile on first use.
    static LocalNotifications& Current();
    static void ResetForTests();

    LocalNotifications();

    void CreateChannel(const KVNotificationChannel& channel);
    const std::vector<KVNotificationChannel>& Channels() const { return channels; }
    // Asks the player (API level 33 and later only); the answer is the profile's.
    void RequestPermission();
    bool PermissionAsked() const { return asked; }
    // Below API level 33 always; from it, once asked and granted.
    bool PermissionGranted() const;

    // The same id replaces the one scheduled before. A delay is in whole seconds from the device clock.
    void Schedule(ScheduledNotification notification, std::int64_t delaySeconds);
    void CancelAll();
    // By id.
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled; }
    const ScheduledNotification* Find(int id) const;
    // Removes and returns the notifications due at the device clock's now, by due time.
    std::vector<ScheduledNotification> FireDue();
    int LaunchedFrom() const { return launchedFrom; }

private:
    std::vector<KVNotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    bool refuses = false;
    bool asked = false;
    bool granted = false;
    int launchedFrom = NotFromNotification;
};
HOPLARK_TEST_RESET(Services, LocalNotifications, &LocalNotifications::ResetForTests);
