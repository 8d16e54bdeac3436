#pragma once

// The mission ladder's rank as the save store keeps it: a rank per three rows of the 63-row table.
struct MissionRank {
    static constexpr const char* Key = "hl_MissionRank";
    static constexpr int Highest = 21;
};
