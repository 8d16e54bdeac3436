#pragma once
#include <string>
#include <vector>

// The game's leaderboards: one, the high scores, posted to at the end of a run.
class KVLeaderboardsManager {
public:
    static inline const std::vector<std::string> LeaderboardList = {"HighScore"};
};
