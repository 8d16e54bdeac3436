#pragma once
#include <vector>

#include "minigames/rhythm/ScoreRank.h"

class BeatscrollAsset;

namespace Scoring {

class ScoreSettings;

// The result of one play of a song. The histogram, score and longest chain are stored in the
// high-score file; the counts, the full-chain flag and the rank are derived by Initialize. Made
// without arguments it is a never-played song (all zero).
class ScoreData {
public:
    std::vector<int> m_NoteAccuracyIDHistogram;  // the accuracy row of every judged note, in order
    float m_FullScore = 0.0f;
    int m_MaxChain = 0;
    std::vector<int> m_NoteAccuracyIDCounts;
    bool m_FullChain = false;
    ScoreRank m_Rank;

    ScoreData() = default;
    ScoreData(std::vector<int> histogram, float fullScore, int maxChain, ScoreSettings& settings,
              const BeatscrollAsset& song);

    const std::vector<int>& NoteAccuracyIDHistogram() const { return m_NoteAccuracyIDHistogram; }
    float FullScore() const { return m_FullScore; }
    int MaxChain() const { return m_MaxChain; }
    const std::vector<int>& NoteAccuracyIDCounts() const { return m_NoteAccuracyIDCounts; }
    bool FullChain() const { return m_FullChain; }
    const ScoreRank& Rank() const { return m_Rank; }

    // Counts the rows, sets the full-chain flag, clamps the score to the song's limits and rates it.
    void Initialize(ScoreSettings& settings, const BeatscrollAsset& song);

    // score x 100 / maximum; 0 when the maximum is 0 (a song without notes or a zero limit).
    static float Percentage(float score, float maximum);
};

}  // namespace Scoring
