#pragma once

// The icon of a notification banner.
enum class NotificationImage { Star = 0, Coin = 1, Ladybird = 2, GiftBox = 3 };
