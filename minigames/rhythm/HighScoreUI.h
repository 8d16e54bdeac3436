#pragma once
#include <vector>

#include "engine/Component.h"

class AccuracyCountUI;
class Image;
class Label;
namespace Scoring {
class ScoreData;
class ScoreSettings;
}  // namespace Scoring

// A song's best result: score ("n2"), rank icon, longest chain and one count per accuracy row (in the
// order of the settings' sorted table).
class HighScoreUI : public Component {
public:
    Label* m_ScoreTmp = nullptr;
    Image* m_RankImage = nullptr;
    Label* m_MaxChainTmp = nullptr;
    std::vector<AccuracyCountUI*> m_AccuracyUi;
    // The table the counts follow; the score manager's when not set.
    Scoring::ScoreSettings* m_ScoreSettings = nullptr;

    void SetScoreData(const Scoring::ScoreData& data);
};
