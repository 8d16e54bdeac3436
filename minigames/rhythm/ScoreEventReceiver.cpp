/*
 * Listens to the director and the score manager and re-raises their signals as effect events, with
 * three latches that hold back repeated super events. Start makes the connections and OnDestroy
 * undoes them through separate references, because the public pointers may have changed since. A
 * song start clears the three latches, while a chain break leaves the bad-score one set.
 */
#include "minigames/rhythm/ScoreEventReceiver.h"

#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/ScoreData.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/Toolbox.h"

void ScoreEventReceiver::Start() {
    if (!m_RhythmDirector) m_RhythmDirector = Toolbox::Peek<RhythmDirector>(0);
    if (!m_ScoreManager) m_ScoreManager = Toolbox::Get<Scoring::ScoreManager>(0);
    if (m_RhythmDirector) {
        subscribedDirector = m_RhythmDirector;
        playConnection = m_RhythmDirector->onSongPlay.Connect([this] { OnSongStart(); });
    }
    if (m_ScoreManager) {
        subscribedScores = m_ScoreManager;
        breakConnection = m_ScoreManager->OnBreakChain.Connect([this] { OnBreakChain(); });
        chainConnection = m_ScoreManager->OnContinueChain.Connect([this](int chain) { OnContinueChain(chain); });
        scoreConnection = m_ScoreManager->OnScoreChange.Connect([this](float score) { OnScoreChange(score); });
    }
}

void ScoreEventReceiver::OnDestroy() {
    if (RhythmDirector* director = subscribedDirector.Get()) director->onSongPlay.Disconnect(playConnection);
    if (Scoring::ScoreManager* scores = subscribedScores.Get()) {
        scores->OnBreakChain.Disconnect(breakConnection);
        scores->OnContinueChain.Disconnect(chainConnection);
        scores->OnScoreChange.Disconnect(scoreConnection);
    }
}

void ScoreEventReceiver::OnSongStart() { m_SuperChain = m_SuperScore = m_SuperBadScore = false; }

void ScoreEventReceiver::OnBreakChain() {
    // Raised before the latches clear, so listeners can still read whether the broken run had
    // reached its super states.
    m_OnBreakChain.Raise();
    m_SuperChain = false;
    m_SuperScore = false;
}

void ScoreEventReceiver::OnContinueChain(int chain) {
    m_OnContinueChain.Raise();
    if (m_SuperChain) return;
    // Either threshold is enough, and one of zero or below is switched off. The share compares
    // against a whole-number percentage, as GetChainPercentage drops the fraction.
    const bool byCount = m_SuperChainThreshold > 0 && chain >= m_SuperChainThreshold;
    const bool byShare = m_SuperChainPercentageThreshold > 0.0f && m_ScoreManager &&
                         m_ScoreManager->GetChainPercentage() >= m_SuperChainPercentageThreshold;
    if (byCount || byShare) {
        m_SuperChain = true;
        m_OnSuperChain.Raise();
    }
}

void ScoreEventReceiver::OnScoreChange(float score) {
    m_OnScoreChange.Raise();
    // Without a score manager, or with a maximum of 0, the percentage is 0.
    const float percentage =
        m_ScoreManager ? Scoring::ScoreData::Percentage(score, m_ScoreManager->GetMaxPossibleScore()) : 0.0f;
    // The default of -101 fails the > -100 guard and so disables the percentage test. With a
    // threshold of 10, a score of 50 out of 1000 is 5 percent and raises the event.
    if (!m_SuperBadScore &&
        (score <= m_SuperBadScoreThreshold ||
         (m_SuperBadScorePercentageThreshold > -100.0f && m_SuperBadScorePercentageThreshold >= percentage))) {
        m_SuperBadScore = true;
        m_OnSuperBadScore.Raise();
    }
    if (!m_SuperScore && ((m_SuperScoreThreshold > 0.0f && score >= m_SuperScoreThreshold) ||
                          (m_SuperScorePercentageThreshold > 0.0f && m_SuperScorePercentageThreshold <= percentage))) {
        // Latched before raising, so a listener that changes the score again cannot raise this
        // event a second time.
        m_SuperScore = true;
        m_OnSuperScore.Raise();
    }
}
