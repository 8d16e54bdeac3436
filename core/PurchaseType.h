#pragma once

// Currency of an in-game purchase.
enum class PurchaseType {
    None = 0,
    Coins = 1,
    Gems = 2,
};
