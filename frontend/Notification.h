#pragma once
#include <string>

#include "frontend/NotificationImage.h"

// One queued banner of the in-game notification.
struct Notification {
    std::string Title;
    std::string Description;
    std::string WordOfTheDayBlack;
    std::string WordOfTheDayWhite;
    NotificationImage NotifImage = NotificationImage::Star;
};
