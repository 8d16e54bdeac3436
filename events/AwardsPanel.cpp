#include "events/AwardsPanel.h"

void AwardsPanel::CheckCompletion(Awards award, float value) {
    counters[award] = value;
    Thresholds thresholds = GetLevelCondition(award);
    int level = 0;
    for (float threshold : thresholds) {
        if (value >= threshold) ++level;
    }
    levels[award] = level;
}

int AwardsPanel::GetAwardLevel(Awards award) const {
    auto it = levels.find(award);
    return it == levels.end() ? 0 : it->second;
}

AwardsPanel::Thresholds AwardsPanel::GetLevelCondition(Awards award) const {
    auto it = levelConditions.find(award);
    if (it != levelConditions.end()) return it->second;
    constexpr float never = std::numeric_limits<float>::max();
    return {never, never, never};
}
