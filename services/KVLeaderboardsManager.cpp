/*
 * Builds the leaderboard list on the first call and returns that same list afterwards.
 */
#include "services/KVLeaderboardsManager.h"

const std::vector<KVLeaderboardID>& KVLeaderboardsManager::LeaderboardList() {
    static const std::vector<KVLeaderboardID> list = {{"Highscore", "HoplarkBoard000001", "", ""}};
    return list;
}
