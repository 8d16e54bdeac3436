#pragma once
#include <array>
#include <limits>
#include <map>

#include "events/Awards.h"

// The awards panel of the missions screen: per award a counter, thresholds of levels 1 to 3, the
// reached level and whether a reward waits to be collected.
class AwardsPanel {
public:
    using Thresholds = std::array<float, 3>;

    // Stores the award's counter and recomputes its level against its thresholds.
    void CheckCompletion(Awards award, float value);
    int GetAwardLevel(Awards award) const;
    // Thresholds of levels 1, 2 and 3; unreachable until the award's table is set.
    Thresholds GetLevelCondition(Awards award) const;
    void SetAwardCollect(Awards award, bool collect) { awardCollect[award] = collect; }

    std::map<Awards, Thresholds> levelConditions;
    std::map<Awards, float> counters;
    std::map<Awards, int> levels;
    std::map<Awards, bool> awardCollect;
};
