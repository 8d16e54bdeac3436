#pragma once
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "minigames/rhythm/ScoreData.h"

class BeatscrollAsset;
class Label;
class Note;
class RankSlider;
class RhythmDirector;
class Transform;
struct NoteTriggerEventData;
struct Prefab;

namespace Scoring {

struct NoteAccuracy;
class ScoreSettings;

// Scores the song the director plays: judges every note's trigger report against the accuracy table,
// adds the row's points (times the multiplier when not negative), counts the chain and records every
// note's row; at the song's end the result replaces the song's high score when strictly better.
// Registered in the toolbox under id 0. Main thread only.
class ScoreManager : public Component {
public:
    static constexpr std::string_view ToolboxName = "ScoreManager";
    static ScoreManager* Instance() { return instance.Get(); }

    Signal<BeatscrollAsset*> OnNewHighScore;
    Signal<Note*, const NoteAccuracy*> OnNoteScore;
    Signal<> OnBreakChain;
    Signal<int> OnContinueChain;
    Signal<float> OnScoreChange;

    RhythmDirector* m_RhythmDirector = nullptr;  // taken from the toolbox when not set
    ScoreSettings* m_ScoreSettings = nullptr;
    Label* m_ScoreTmp = nullptr;
    Label* m_ScoreMultiplierTmp = nullptr;
    Label* m_ChainTmp = nullptr;
    RankSlider* m_RankSlider = nullptr;
    Transform* m_AccuracySpawnPoint = nullptr;  // pop-ups here, else at the note's lane end

    ScoreSettings* GetScoreSettings() const { return m_ScoreSettings; }
    BeatscrollAsset* CurrentSong() const { return m_CurrentSong; }

    void SetSong(BeatscrollAsset* song);
    void OnSongEnd(BeatscrollAsset* song);
    // Judges one note; the row used, null when the table has none for it (warned, nothing counted).
    virtual const NoteAccuracy* AddNoteAccuracyScore(Note* note, float offsetPercentage, bool miss);
    virtual void AddNoteAccuracyScore(Note* note, const NoteAccuracy* noteAccuracy);
    virtual void AddScore(float score);
    virtual void ScorePopup(Transform* spawnPoint, const NoteAccuracy& noteAccuracy);
    virtual void Pop(const Prefab& popPrefab, Transform& spawnPoint);

    void SetMultiplier(float multiplier);
    // Back to 1 once the adaptive audio time has moved on by `time` seconds.
    void SetMultiplier(float multiplier, double time);

    float GetScore() const { return m_CurrentScore; }
    int GetChain() const { return m_CurrentChain; }
    float GetMaxChain() const { return static_cast<float>(m_CurrentMaxChain); }
    float GetMaxPossibleScore() const { return m_CurrentMaxPossibleScore; }
    float GetMultiplier() const { return m_ScoreMultiplier; }
    const std::vector<int>& GetHistogram() const { return m_CurrentAccuracyIDHistogram; }
    float GetScorePercentage() const;
    // Whole percentages of the song's note count (truncated), 0 for a song without notes.
    float GetChainPercentage() const;
    float GetMaxChainPercentage() const;
    const ScoreRank* GetRank() const;
    ScoreData GetScoreData() const;
    const NoteAccuracy* GetAccuracy(float offsetPercentage, bool miss) const;
    const NoteAccuracy* GetAccuracy(float offsetPercentage) const;
    const NoteAccuracy* GetMissAccuracy() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnNoteTrigger(NoteTriggerEventData& data);
    void UpdateScoreDisplays();
    int NoteCount() const;

    BeatscrollAsset* m_CurrentSong = nullptr;
    float m_CurrentScore = 0.0f;
    std::vector<int> m_CurrentAccuracyIDHistogram;
    int m_CurrentMaxChain = 0;
    int m_CurrentChain = 0;
    float m_CurrentMaxPossibleScore = 0.0f;
    float m_ScoreMultiplier = 1.0f;
    double m_MultiplierResetAt = -1.0;  // adaptive audio time; below 0 when no reset is due
    Ref<RhythmDirector> subscribedDirector;  // whose signals are connected
    SignalConnection playConnection = 0, endConnection = 0, noteConnection = 0;
    static inline Ref<ScoreManager> instance;
};

}  // namespace Scoring
