#pragma once
#include <string>

// A notification channel of the phone's notification settings.
struct KVNotificationChannel {
    std::string channelId;
    std::string channelName;
    std::string channelDescription;

    // Every notification of the game is posted on it.
    static const KVNotificationChannel& defaultChannel() {
        static const KVNotificationChannel channel{"Default", "Default", "Default Channel"};
        return channel;
    }
};
