#pragma once

// The shop's consumables.
enum class ItemType {
    GiftBox = 0,
    Helmets = 1,
    HeadStart = 2,
};
