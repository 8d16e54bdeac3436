#pragma once

// Cup ranks of a dog-show level: the columns of the token threshold table.
enum class GallowinLevelRanks {
    None = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
    Diamond = 4,
};
