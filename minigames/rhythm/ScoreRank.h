#pragma once
#include <string>

namespace Scoring {

// One row of the rank table: reached when the score percentage is strictly above the threshold.
struct ScoreRank {
    std::string name;
    std::string icon;  // sprite name
    float percentageTheshold = 0.0f;
};

}  // namespace Scoring
