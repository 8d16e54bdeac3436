#pragma once
#include <map>
#include <string>
#include <vector>

#include "minigames/rhythm/NoteAccuracy.h"
#include "minigames/rhythm/ScoreRank.h"

namespace Scoring {

// The accuracy and rank tables shared by a scene. Sorted and indexed on first use of any lookup
// (miss rows last, the others and the ranks by threshold ascending); edit the tables before that.
class ScoreSettings {
public:
    std::vector<NoteAccuracy> m_AccuracyTable;
    std::vector<ScoreRank> m_RankTable;

    ScoreSettings() = default;
    // A copy takes the tables only and indexes them on its own first use.
    ScoreSettings(const ScoreSettings& other) : m_AccuracyTable(other.m_AccuracyTable), m_RankTable(other.m_RankTable) {}
    ScoreSettings& operator=(const ScoreSettings& other) {
        if (this != &other) {
            m_AccuracyTable = other.m_AccuracyTable;
            m_RankTable = other.m_RankTable;
            m_Initialized = false;
        }
        return *this;
    }
    virtual ~ScoreSettings() = default;

    float MaxNoteScore();
    virtual const std::map<std::string, const NoteAccuracy*, std::less<>>& AccuracyDictionary();
    virtual const std::vector<NoteAccuracy>& OrderedAccuracyTable();
    virtual const std::map<std::string, const ScoreRank*, std::less<>>& RankDictionary();
    virtual const std::vector<ScoreRank>& OrderedRankTable();
    // The first non-miss row accepting p, else the worst non-miss row; null without one.
    virtual const NoteAccuracy* GetNoteAccuracy(float offsetPercentage);
    virtual const NoteAccuracy* GetMissAccuracy();
    // The last row whose threshold is strictly below p, else the first row; null for an empty table.
    virtual const ScoreRank* GetRank(float percentage);
    // The row's index in the (sorted) accuracy table, -1 when it is not one of its rows.
    virtual int GetID(const NoteAccuracy* row);

    // The game's table: Perfect 10/100, Good 50/50, Bad 100/10 and Miss breaking the chain; ranks C 0,
    // B 50, A 80.
    static ScoreSettings Standard();

private:
    void Initialize();

    std::map<std::string, const NoteAccuracy*, std::less<>> m_AccuracyDictionary;
    std::map<std::string, const ScoreRank*, std::less<>> m_RankDictionary;
    float m_MaxNoteScore = 0.0f;
    bool m_Initialized = false;
};

}  // namespace Scoring
