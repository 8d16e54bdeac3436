#pragma once
#include <string>

struct Prefab;

namespace Scoring {

// One row of the accuracy table. Percentages: 0 is a perfect hit, 100 the worst.
struct NoteAccuracy {
    std::string name;  // unique in its table
    bool miss = false;  // the row for missed notes
    bool breakChain = false;
    float percentageTheshold = 0.0f;  // the largest offset percentage the row accepts
    float score = 0.0f;  // may be negative
    std::string icon;  // sprite name for displays
    const Prefab* popPrefab = nullptr;  // the pop-up shown for the note; none shows nothing
};

}  // namespace Scoring
