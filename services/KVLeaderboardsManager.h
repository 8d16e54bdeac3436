#pragma once
#include <string>
#include <vector>

struct KVLeaderboardID {
    std::string name;
    std::string androidID;
    std::string amazonID;
    std::string iOSID;
};

// The game's leaderboards: one, the best score; every score goes to the first entry.
class KVLeaderboardsManager {
public:
    static const std::vector<KVLeaderboardID>& LeaderboardList();
};
