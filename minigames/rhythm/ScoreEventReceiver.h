#pragma once
#include <limits>
#include <string_view>

#include "engine/Component.h"
#include "engine/Signal.h"

class RhythmDirector;

namespace Scoring {
class ScoreManager;
}

// Turns the score manager's chain and score changes into the scene's effect events, and raises each
// "super" event once when its threshold is reached (again only after the song restarts or, for the
// chain and score, after a chain break). A threshold at its default is never reached. Main thread only.
class ScoreEventReceiver : public Component {
public:
    int m_SuperChainThreshold = -1;
    float m_SuperScoreThreshold = -1.0f;
    float m_SuperChainPercentageThreshold = -1.0f;
    float m_SuperScorePercentageThreshold = -1.0f;
    float m_SuperBadScoreThreshold = static_cast<float>(std::numeric_limits<int>::min());
    float m_SuperBadScorePercentageThreshold = -101.0f;
    Signal<> m_OnBreakChain, m_OnContinueChain, m_OnScoreChange, m_OnSuperChain, m_OnSuperScore, m_OnSuperBadScore;
    Scoring::ScoreManager* m_ScoreManager = nullptr;  // taken from the toolbox when not set
    RhythmDirector* m_RhythmDirector = nullptr;

    bool SuperChain() const { return m_SuperChain; }
    bool SuperScore() const { return m_SuperScore; }
    bool SuperBadScore() const { return m_SuperBadScore; }

    void OnSongStart();
    void OnBreakChain();
    void OnContinueChain(int chain);
    void OnScoreChange(float score);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_SuperChain = false, m_SuperScore = false, m_SuperBadScore = false;
    Ref<Scoring::ScoreManager> subscribedScores;
    Ref<RhythmDirector> subscribedDirector;
    SignalConnection playConnection = 0, breakConnection = 0, chainConnection = 0, scoreConnection = 0;
};
