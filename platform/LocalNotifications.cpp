/*
 * Keeps channels and scheduled notifications in memory and takes the permission answer and the
 * launching notification from the services profile. The profile is read once, in the constructor,
 * so a changed one takes effect after ResetForTests and the next Current. Schedule stamps a due
 * time and files the entry by id; FireDue later takes out what the device clock has reached.
 */
#include "platform/LocalNotifications.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <limits>

#include "engine/Device.h"
#include "engine/Log.h"
#include "platform/ServicesProfile.h"

namespace {
// Posting needs the player's permission from this API level on.
constexpr int PermissionApiLevel = 33;

std::unique_ptr<LocalNotifications>& Slot() {
    static std::unique_ptr<LocalNotifications> current;
    return current;
}
}  // namespace

const char* ScheduledNotification::KindName(Kind kind) {
    switch (kind) {
        case Kind::Basic: return "basic";
        case Kind::Image: return "image";
        case Kind::Countdown: return "countdown";
    }
    return "basic";
}

LocalNotifications& LocalNotifications::Current() {
    if (!Slot()) Slot() = std::make_unique<LocalNotifications>();
    return *Slot();
}

void LocalNotifications::ResetForTests() { Slot().reset(); }

LocalNotifications::LocalNotifications() {
    const nlohmann::json& section = ServicesProfile::Section("notifications");
    if (auto it = section.find("permission"); it != section.end()) {
        if (it->is_string() && (*it == "granted" || *it == "refused")) {
            refuses = *it == "refused";
        } else {
            Log::Warning("notifications profile: \"permission\" is not granted or refused; granted kept");
        }
    }
    if (auto it = section.find("fromNotification"); it != section.end()) {
        // The range is checked as long long before narrowing, so 3000000000 is refused with a
        // warning instead of wrapping to some other id.
        if (it->is_number_integer() && it->get<long long>() >= std::numeric_limits<int>::min() &&
            it->get<long long>() <= std::numeric_limits<int>::max()) {
            launchedFrom = static_cast<int>(it->get<long long>());
        } else {
            Log::Warning("notifications profile: \"fromNotification\" is not a whole number; none kept");
        }
    }
}

void LocalNotifications::CreateChannel(const KVNotificationChannel& channel) {
    auto same = [&](const KVNotificationChannel& c) { return c.channelId == channel.channelId; };
    // A known id is overwritten in place, so the channels keep their order of first creation.
    if (auto it = std::find_if(channels.begin(), channels.end(), same); it != channels.end()) {
        *it = channel;
        return;
    }
    channels.push_back(channel);
}

void LocalNotifications::RequestPermission() {
    if (Device::ApiLevel() < PermissionApiLevel) return;
    asked = true;
    granted = !refuses;
}

bool LocalNotifications::PermissionGranted() const { return Device::ApiLevel() < PermissionApiLevel || granted; }

void LocalNotifications::Schedule(ScheduledNotification notification, std::int64_t delaySeconds) {
    const Clock::Instant now = Clock::UtcNow();
    const auto room = (Clock::Latest() - now).count();
    // The delay is held between 0 and the seconds left to the clock's last instant: -5 makes the
    // notification due at once, and a huge delay cannot overflow the sum.
    notification.due = now + std::chrono::seconds(std::clamp<std::int64_t>(delaySeconds, 0, room));
    auto same = [&](const ScheduledNotification& n) { return n.id == notification.id; };
    scheduled.erase(std::remove_if(scheduled.begin(), scheduled.end(), same), scheduled.end());
    // Inserting before the first larger id keeps the list sorted: with 2, 5 and 9 held, a new 5
    // drops the old one and lands before 9.
    auto at = std::find_if(scheduled.begin(), scheduled.end(), [&](const ScheduledNotification& n) { return n.id > notification.id; });
    scheduled.insert(at, std::move(notification));
}

void LocalNotifications::CancelAll() { scheduled.clear(); }

// The pointer leads into the list; do not keep it past the next Schedule, CancelAll or FireDue.
const ScheduledNotification* LocalNotifications::Find(int id) const {
    for (const auto& n : scheduled) {
        if (n.id == id) return &n;
    }
    return nullptr;
}

std::vector<ScheduledNotification> LocalNotifications::FireDue() {
    // Both passes below share this one reading; with a second one, an entry coming due in between
    // would be erased without being returned.
    const Clock::Instant now = Clock::UtcNow();
    std::vector<ScheduledNotification> due;
    auto isDue = [&](const ScheduledNotification& n) { return n.due <= now; };
    std::copy_if(scheduled.begin(), scheduled.end(), std::back_inserter(due), isDue);
    scheduled.erase(std::remove_if(scheduled.begin(), scheduled.end(), isDue), scheduled.end());
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
    return due;
}
