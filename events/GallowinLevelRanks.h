#pragma once
#include <string_view>

// Cup ranks of a dog-show level: the columns of the token threshold table.
enum class GallowinLevelRanks {
    None = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
    Diamond = 4,
};

// The rank's name as texts and analytics show it; "None" for a value outside the ranks.
constexpr std::string_view GallowinRankName(int rank) {
    switch (rank) {
        case 1: return "Bronze";
        case 2: return "Silver";
        case 3: return "Gold";
        case 4: return "Diamond";
        default: return "None";
    }
}
