#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/TimelineAsset.h"
#include "minigames/rhythm/NoteDefinition.h"
#include "minigames/rhythm/ScoreData.h"

class RhythmTrack;

// One song: its tempo, titles, score limits, music (audio tracks) and one rhythm track per lane.
// Lives for the process; its clip lists are built on first use and kept.
class BeatscrollAsset : public TimelineAsset {
public:
    float m_Bpm = 120.0f;
    bool m_OverrideNoteSpeed = false;
    float m_NoteSpeed = 3.0f;
    std::string m_FullName, m_Authour, m_Description;
    int m_Dificulty = 0;
    const AudioClip* m_AudioClip = nullptr;
    float m_StartScore = 0.0f;
    float m_MaxScore = -1.0f;  // below 0: computed from the note count
    float m_MinScore = 0.0f;
    bool m_PreventMaxScoreOvershoot = false;
    bool m_PreventMinScoreOvershoot = false;
    Scoring::ScoreData m_HighScore;  // the best result this process knows (loaded from the high-score file)
    // The note kinds its clips use (a chart's own, with the clips' lengths by tempo).
    std::vector<std::unique_ptr<NoteDefinition>> noteDefinitions;

    float Bpm() const { return m_Bpm; }
    bool OverrideNoteSpeed() const { return m_OverrideNoteSpeed; }
    float NoteSpeed() const { return m_NoteSpeed; }
    const std::string& FullName() const { return m_FullName; }
    double Crochet() const { return 60.0 / static_cast<double>(m_Bpm); }
    double HalfCrochet() const { return 30.0 / static_cast<double>(m_Bpm); }
    double QuarterCrochet() const { return 15.0 / static_cast<double>(m_Bpm); }

    // The track's rhythm clips (other clip kinds left out), sorted by start.
    static std::vector<const TimelineClip*> GetClipsInTrack(const RhythmTrack& track);
    // One list per rhythm track in output order; built once.
    const std::vector<std::vector<const TimelineClip*>>& RhythmClips() const;
    std::size_t RhythmTrackCount() const { return RhythmClips().size(); }
    std::size_t RhythmClipCount() const;

private:
    mutable std::vector<std::vector<const TimelineClip*>> m_Beats;
    mutable bool beatsBuilt = false;
};
