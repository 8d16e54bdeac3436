/*
 * Numbers the live events, with zero standing for no event.
 */
#pragma once

// The live events.
enum class SeasonalEvent {
    None = 0,
    Christmas = 1,
    Valentine = 2,
    Easter = 3,
    Dog = 4,
    Lamb = 5,
    Lioness = 6,
    Pig = 7,
    Zebra = 8,
};
