#pragma once
#include "core/records/LevelEnum.h"

// Where a segment may be used; the key of the segment tables.
// Values are fixed: the level files and other code use the numbers.
enum class SegmentSpawnLoc {
    Anywhere = 0,
    City = 1,
    City2 = 2,
    Park = 3,
    Park2 = 4,
    FromCity = 5,
    FromCity2 = 6,
    FromPark = 7,
    FromPark2 = 8,
    Tutorial = 9,
    FromWildWest = 10,
    WildWest = 11,
    FromPart3 = 12,
    Park3 = 13,
    MinecartMinigame = 14,
    PortalEntrance = 15,
    FromMinecart = 16,
    CupContest = 17,
    PortalEnd = 18,
};

template <>
struct LevelEnum<SegmentSpawnLoc> {
    static constexpr std::array<std::string_view, 19> names = {
        "Anywhere", "City", "City2", "Park", "Park2", "FromCity", "FromCity2", "FromPark",
        "FromPark2", "Tutorial", "FromWildWest", "WildWest", "FromPart3", "Park3",
        "MinecartMinigame", "PortalEntrance", "FromMinecart", "CupContest", "PortalEnd",
    };
    static constexpr auto entries = SequentialLevelEnumEntries(names);
};
