/*
 * Derives a song result from its raw histogram, score and longest chain. The score is clamped
 * before it is rated, so the rank matches the stored score.
 */
#include "minigames/rhythm/ScoreData.h"

#include <algorithm>
#include <cmath>

#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/ScoreSettings.h"

namespace Scoring {

ScoreData::ScoreData(std::vector<int> histogram, float fullScore, int maxChain, ScoreSettings& settings,
                     const BeatscrollAsset& song)
    : m_NoteAccuracyIDHistogram(std::move(histogram)), m_FullScore(fullScore), m_MaxChain(maxChain) {
    Initialize(settings, song);
}

void ScoreData::Initialize(ScoreSettings& settings, const BeatscrollAsset& song) {
    const std::vector<NoteAccuracy>& table = settings.OrderedAccuracyTable();
    // Ids outside the table are skipped, so the counts can add up to less than the histogram's
    // length.
    m_NoteAccuracyIDCounts.assign(table.size(), 0);
    for (int id : m_NoteAccuracyIDHistogram)
        if (id >= 0 && static_cast<std::size_t>(id) < table.size()) ++m_NoteAccuracyIDCounts[static_cast<std::size_t>(id)];
    const std::size_t notes = song.RhythmClipCount();
    m_FullChain = m_MaxChain >= 0 && static_cast<std::size_t>(m_MaxChain) >= notes;
    float maximum = song.m_MaxScore;
    // A negative song maximum asks for a computed one: the first row's score times the notes, such
    // as 100 x 50 = 5000.
    if (maximum < 0.0f) maximum = (table.empty() ? 0.0f : table.front().score) * static_cast<float>(notes);
    if (song.m_PreventMaxScoreOvershoot) m_FullScore = std::min(m_FullScore, maximum);
    if (song.m_PreventMinScoreOvershoot) m_FullScore = std::max(m_FullScore, song.m_MinScore);
    const ScoreRank* rank = settings.GetRank(Percentage(m_FullScore, maximum));
    m_Rank = rank ? *rank : ScoreRank{};
}

// For example, 450 of 600 gives 75. An overflow to infinity or a NaN also gives 0.
float ScoreData::Percentage(float score, float maximum) {
    if (maximum == 0.0f) return 0.0f;
    const float percentage = score * 100.0f / maximum;
    return std::isfinite(percentage) ? percentage : 0.0f;
}

}  // namespace Scoring
