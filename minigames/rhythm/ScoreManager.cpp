/*
 * Keeps the running score, chain and accuracy histogram of the current song. The director's play
 * signal resets them through SetSong; the processor's note triggers then pick an accuracy row,
 * which updates the chain and score, raises the events and refreshes the displays. When the song
 * ends, the totals become a ScoreData that replaces the song's high score if it is better. The
 * current song supplies the note count and the score limits, so it has to be set before notes are
 * scored.
 */
#include "minigames/rhythm/ScoreManager.h"

#include <algorithm>
#include <string>

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/DspTime.h"
#include "minigames/rhythm/Note.h"
#include "minigames/rhythm/NoteAccuracy.h"
#include "minigames/rhythm/PoolManager.h"
#include "minigames/rhythm/RankSlider.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmProcessor.h"
#include "minigames/rhythm/ScoreSettings.h"
#include "minigames/rhythm/Toolbox.h"
#include "minigames/rhythm/TrackObject.h"

namespace Scoring {

void ScoreManager::Awake() {
    instance = this;
    Toolbox::Set(this, 0);
}

void ScoreManager::Start() {
    if (!m_RhythmDirector) m_RhythmDirector = Toolbox::Get<RhythmDirector>(0);
    if (!m_RhythmDirector) return;
    subscribedDirector = m_RhythmDirector;
    RhythmDirector* director = m_RhythmDirector;
    playConnection = director->onSongPlay.Connect([this, director] { SetSong(director->SongTimelineAsset()); });
    endConnection = director->onSongEnd.Connect([this, director] { OnSongEnd(director->SongTimelineAsset()); });
    if (RhythmProcessor* processor = director->GetRhythmProcessor())
        noteConnection = processor->OnNoteTriggerEvent.Connect([this](NoteTriggerEventData& data) { OnNoteTrigger(data); });
    // A song already playing raised its play signal before this connection existed, so its state
    // is set up here.
    if (director->IsPlaying()) SetSong(director->SongTimelineAsset());
}

void ScoreManager::OnDestroy() {
    // The director may be gone by now or the public pointer changed; the reference leads to the
    // one that was connected.
    if (RhythmDirector* director = subscribedDirector.Get()) {
        director->onSongPlay.Disconnect(playConnection);
        director->onSongEnd.Disconnect(endConnection);
        if (RhythmProcessor* processor = director->GetRhythmProcessor()) processor->OnNoteTriggerEvent.Disconnect(noteConnection);
    }
    Toolbox::Remove(this, 0);
    // Awake overwrites the instance unconditionally, so a newer manager may hold it by now and
    // must keep it.
    if (instance.Get() == this) instance.Reset();
}

void ScoreManager::Update() {
    // A negative time means that no reset is pending.
    if (m_MultiplierResetAt >= 0.0 && DspTime::AdaptiveTime() >= m_MultiplierResetAt) {
        m_MultiplierResetAt = -1.0;
        SetMultiplier(1.0f);
    }
}

int ScoreManager::NoteCount() const {
    return m_CurrentSong ? static_cast<int>(m_CurrentSong->RhythmClipCount()) : 0;
}

// Starts the totals afresh; a null song leaves a score and maximum of 0. A negative song maximum
// is replaced by the best note score times the clip count, so 100 points and 50 clips give 5000.
void ScoreManager::SetSong(BeatscrollAsset* song) {
    m_CurrentSong = song;
    m_CurrentScore = song ? song->m_StartScore : 0.0f;
    m_CurrentMaxPossibleScore = 0.0f;
    if (song) {
        m_CurrentMaxPossibleScore = song->m_MaxScore;
        if (m_CurrentMaxPossibleScore < 0.0f)
            m_CurrentMaxPossibleScore =
                (m_ScoreSettings ? m_ScoreSettings->MaxNoteScore() : 0.0f) * static_cast<float>(song->RhythmClipCount());
    }
    m_CurrentAccuracyIDHistogram.clear();
    m_CurrentAccuracyIDHistogram.reserve(static_cast<std::size_t>(NoteCount()));
    m_CurrentChain = 0;
    m_CurrentMaxChain = 0;
    m_ScoreMultiplier = 1.0f;
    UpdateScoreDisplays();
}

void ScoreManager::OnNoteTrigger(NoteTriggerEventData& data) {
    AddNoteAccuracyScore(data.note, data.dspTimeDifferencePercentage, data.miss);
}

// Returns the row used, or null when none was found; the overload then logs again and changes no
// score or chain.
const NoteAccuracy* ScoreManager::AddNoteAccuracyScore(Note* note, float offsetPercentage, bool miss) {
    const NoteAccuracy* row = GetAccuracy(offsetPercentage, miss);
    if (!row) {
        Log::Warning("Note Accuracy could not be found for offset (" + std::to_string(offsetPercentage) +
                     "), make sure the score settings are correctly set up");
    }
    AddNoteAccuracyScore(note, row);
    return row;
}

// The chain is updated before the score, so score listeners see the new chain. The histogram grows
// only after OnNoteScore, so its listeners see one without this note. A row that breaks the chain
// still adds its score.
void ScoreManager::AddNoteAccuracyScore(Note* note, const NoteAccuracy* noteAccuracy) {
    if (!noteAccuracy) {
        Log::Warning("Note Accuracy is null");
        return;
    }
    if (noteAccuracy->breakChain) {
        m_CurrentChain = 0;
        OnBreakChain.Raise();
    } else {
        ++m_CurrentChain;
        m_CurrentMaxChain = std::max(m_CurrentMaxChain, m_CurrentChain);
        OnContinueChain.Raise(m_CurrentChain);
    }
    AddScore(noteAccuracy->score);
    OnNoteScore.Raise(note, noteAccuracy);
    if (m_CurrentSong && m_ScoreSettings) m_CurrentAccuracyIDHistogram.push_back(m_ScoreSettings->GetID(noteAccuracy));
    Transform* spawnPoint = m_AccuracySpawnPoint;
    // Without a fixed spawn point the popup appears at the end point of the note's lane; with
    // neither, there is no popup.
    if (!spawnPoint && note)
        if (TrackObject* lane = note->GetRhythmClipData().GetTrackObject()) spawnPoint = lane->m_EndPoint;
    ScorePopup(spawnPoint, *noteAccuracy);
}

void ScoreManager::AddScore(float score) {
    // The multiplier applies to gains only: at 2, a score of 100 adds 200, while -50 still takes
    // away 50.
    m_CurrentScore += score >= 0.0f ? score * m_ScoreMultiplier : score;
    if (m_CurrentSong) {
        if (m_CurrentSong->m_PreventMaxScoreOvershoot) m_CurrentScore = std::min(m_CurrentScore, m_CurrentMaxPossibleScore);
        // Applied after the upper limit, so the minimum wins if the two ever conflict.
        if (m_CurrentSong->m_PreventMinScoreOvershoot) m_CurrentScore = std::max(m_CurrentScore, m_CurrentSong->m_MinScore);
    }
    OnScoreChange.Raise(m_CurrentScore);
    UpdateScoreDisplays();
}

void ScoreManager::ScorePopup(Transform* spawnPoint, const NoteAccuracy& noteAccuracy) {
    if (spawnPoint && noteAccuracy.popPrefab) Pop(*noteAccuracy.popPrefab, *spawnPoint);
}

void ScoreManager::Pop(const Prefab& popPrefab, Transform& spawnPoint) {
    PoolManager::Instantiate(popPrefab, spawnPoint.GetPosition(), spawnPoint.GetRotation());
}

void ScoreManager::SetMultiplier(float multiplier) {
    m_ScoreMultiplier = multiplier;
    UpdateScoreDisplays();
}

void ScoreManager::SetMultiplier(float multiplier, double time) {
    SetMultiplier(multiplier);
    // The time counts on DspTime's clock and a later call replaces it. A negative time counts as
    // 0, which puts the multiplier back to 1 on the next Update.
    m_MultiplierResetAt = DspTime::AdaptiveTime() + std::max(0.0, time);
}

void ScoreManager::UpdateScoreDisplays() {
    // The cast drops the fraction, so 99.9 is shown as 99.
    if (m_ScoreTmp) m_ScoreTmp->text = std::to_string(static_cast<long long>(m_CurrentScore));
    if (m_ScoreMultiplierTmp) {
        if (m_ScoreMultiplier == 1.0f) {
            m_ScoreMultiplierTmp->text.clear();
        } else {
            std::string value = std::to_string(m_ScoreMultiplier);
            // Six decimals are trimmed: 1.500000 becomes 1.5, and 2.000000 becomes "2." and then
            // loses its dot.
            value.erase(value.find_last_not_of('0') + 1);
            if (!value.empty() && value.back() == '.') value.pop_back();
            m_ScoreMultiplierTmp->text = "X" + value;
        }
    }
    if (m_ChainTmp) m_ChainTmp->text = std::to_string(m_CurrentChain);
    if (m_RankSlider) {
        const float percentage = m_CurrentSong ? ScoreData::Percentage(m_CurrentScore, m_CurrentMaxPossibleScore) : 0.0f;
        // The slider gets a null rank when there are no score settings.
        m_RankSlider->SetRank(percentage, m_ScoreSettings ? m_ScoreSettings->GetRank(percentage) : nullptr);
    }
}

float ScoreManager::GetScorePercentage() const { return ScoreData::Percentage(m_CurrentScore, m_CurrentMaxPossibleScore); }

float ScoreManager::GetChainPercentage() const {
    const int notes = NoteCount();
    // Integer division gives a whole percentage: a chain of 1 in 3 notes yields 33.
    return notes > 0 ? static_cast<float>(m_CurrentChain * 100 / notes) : 0.0f;
}

float ScoreManager::GetMaxChainPercentage() const {
    const int notes = NoteCount();
    return notes > 0 ? static_cast<float>(m_CurrentMaxChain * 100 / notes) : 0.0f;
}

const ScoreRank* ScoreManager::GetRank() const {
    return m_ScoreSettings ? m_ScoreSettings->GetRank(GetScorePercentage()) : nullptr;
}

// A snapshot of the play so far. Without settings or a song, the counts, full-chain flag and rank
// keep their defaults and the score is not clamped again.
ScoreData ScoreManager::GetScoreData() const {
    ScoreData data;
    data.m_NoteAccuracyIDHistogram = m_CurrentAccuracyIDHistogram;
    data.m_FullScore = m_CurrentScore;
    data.m_MaxChain = m_CurrentMaxChain;
    if (m_ScoreSettings && m_CurrentSong) data.Initialize(*m_ScoreSettings, *m_CurrentSong);
    return data;
}

const NoteAccuracy* ScoreManager::GetAccuracy(float offsetPercentage, bool miss) const {
    return miss ? GetMissAccuracy() : GetAccuracy(offsetPercentage);
}

const NoteAccuracy* ScoreManager::GetAccuracy(float offsetPercentage) const {
    // Null without settings, which the scoring methods log and then ignore.
    return m_ScoreSettings ? m_ScoreSettings->GetNoteAccuracy(offsetPercentage) : nullptr;
}

const NoteAccuracy* ScoreManager::GetMissAccuracy() const {
    return m_ScoreSettings ? m_ScoreSettings->GetMissAccuracy() : nullptr;
}

void ScoreManager::OnSongEnd(BeatscrollAsset* song) {
    if (!song) return;
    // Without a current song the result is built from this song's starting values.
    if (!m_CurrentSong) SetSong(song);
    if (!m_ScoreSettings) return;
    ScoreData result(m_CurrentAccuracyIDHistogram, m_CurrentScore, m_CurrentMaxChain, *m_ScoreSettings, *song);
    // Compares the clamped score, and strictly: a tie keeps the earlier result and raises nothing.
    if (result.FullScore() > song->m_HighScore.FullScore()) {
        // Stored before the event, because the save manager's listener records the high score from
        // the song itself.
        song->m_HighScore = std::move(result);
        OnNewHighScore.Raise(song);
    }
}

}  // namespace Scoring
