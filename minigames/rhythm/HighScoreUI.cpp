/*
 * Fills the widgets of a result panel from one score record, skipping any widget that is not set.
 * Accuracy widgets, table rows and counts are matched purely by index.
 */
#include "minigames/rhythm/HighScoreUI.h"

#include <string>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "minigames/rhythm/AccuracyCountUI.h"
#include "minigames/rhythm/ScoreData.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/ScoreSettings.h"

void HighScoreUI::SetScoreData(const Scoring::ScoreData& data) {
    if (m_ScoreTmp) m_ScoreTmp->text = NumberText::Format(static_cast<double>(data.FullScore()), "n2");
    if (m_RankImage) m_RankImage->sprite = data.Rank().icon;
    if (m_MaxChainTmp) m_MaxChainTmp->text = std::to_string(data.MaxChain());
    Scoring::ScoreSettings* settings = m_ScoreSettings;
    // The score manager is asked only when no table was assigned. With neither, the accuracy
    // widgets keep what they showed, though score, rank and chain are already updated.
    if (!settings)
        if (Scoring::ScoreManager* scores = Scoring::ScoreManager::Instance()) settings = scores->GetScoreSettings();
    if (!settings) return;
    const auto& rows = settings->OrderedAccuracyTable();
    const auto& counts = data.NoteAccuracyIDCounts();
    for (std::size_t i = 0; i < m_AccuracyUi.size(); ++i) {
        if (!m_AccuracyUi[i]) continue;
        const std::string icon = i < rows.size() ? rows[i].icon : std::string();
        m_AccuracyUi[i]->SetAccuracyCount(icon, i < counts.size() ? counts[i] : 0);
    }
}
