/*
 * Sorts and indexes the accuracy and rank tables once, then answers lookups from them. Every
 * public lookup calls Initialize first, so whichever comes first pays for the sorting. Returned
 * rows and the dictionary values are pointers into the two vectors, so resizing or reassigning a
 * table leaves them dangling.
 */
#include "minigames/rhythm/ScoreSettings.h"

#include <algorithm>

namespace Scoring {

void ScoreSettings::Initialize() {
    if (m_Initialized) return;
    // Set before the work because GetNoteAccuracy below calls Initialize again; set at the end,
    // the two would recurse without stopping.
    m_Initialized = true;
    std::stable_sort(m_AccuracyTable.begin(), m_AccuracyTable.end(), [](const NoteAccuracy& a, const NoteAccuracy& b) {
        // Miss rows compare equal to one another, so the stable sort keeps them in table order.
        if (a.miss != b.miss) return b.miss;
        if (a.miss) return false;
        return a.percentageTheshold < b.percentageTheshold;
    });
    m_AccuracyDictionary.clear();
    // Runs after the sort, which moves rows between addresses. For duplicate names emplace keeps
    // the first row in sorted order.
    for (const NoteAccuracy& row : m_AccuracyTable) m_AccuracyDictionary.emplace(row.name, &row);
    std::stable_sort(m_RankTable.begin(), m_RankTable.end(), [](const ScoreRank& a, const ScoreRank& b) {
        return a.percentageTheshold < b.percentageTheshold;
    });
    m_RankDictionary.clear();
    for (const ScoreRank& row : m_RankTable) m_RankDictionary.emplace(row.name, &row);
    // A note's top score is that of the row accepting offset 0, not the largest in the table; 100
    // with the standard rows.
    const NoteAccuracy* best = GetNoteAccuracy(0.0f);
    m_MaxNoteScore = best ? best->score : 0.0f;
}

float ScoreSettings::MaxNoteScore() {
    Initialize();
    return m_MaxNoteScore;
}

const std::map<std::string, const NoteAccuracy*, std::less<>>& ScoreSettings::AccuracyDictionary() {
    Initialize();
    return m_AccuracyDictionary;
}

const std::vector<NoteAccuracy>& ScoreSettings::OrderedAccuracyTable() {
    Initialize();
    return m_AccuracyTable;
}

const std::map<std::string, const ScoreRank*, std::less<>>& ScoreSettings::RankDictionary() {
    Initialize();
    return m_RankDictionary;
}

const std::vector<ScoreRank>& ScoreSettings::OrderedRankTable() {
    Initialize();
    return m_RankTable;
}

const NoteAccuracy* ScoreSettings::GetNoteAccuracy(float offsetPercentage) {
    Initialize();
    const NoteAccuracy* worst = nullptr;
    // Thresholds are inclusive: with the standard table 10 is Perfect, 30 is Good, and 120 fits no
    // row and falls back to Bad.
    for (const NoteAccuracy& row : m_AccuracyTable) {
        if (row.miss) continue;
        worst = &row;
        if (offsetPercentage <= row.percentageTheshold) return &row;
    }
    return worst;
}

const NoteAccuracy* ScoreSettings::GetMissAccuracy() {
    Initialize();
    for (const NoteAccuracy& row : m_AccuracyTable)
        if (row.miss) return &row;
    return nullptr;
}

const ScoreRank* ScoreSettings::GetRank(float percentage) {
    Initialize();
    if (m_RankTable.empty()) return nullptr;
    const ScoreRank* taken = &m_RankTable.front();
    // With the standard ranks exactly 80 stays B, 80.5 gives A, and 0 gives C through the starting
    // value.
    for (const ScoreRank& row : m_RankTable) {
        if (!(row.percentageTheshold < percentage)) break;
        taken = &row;
    }
    return taken;
}

// Compares addresses, so an equal row from a copied ScoreSettings gives -1.
int ScoreSettings::GetID(const NoteAccuracy* row) {
    Initialize();
    for (std::size_t i = 0; i < m_AccuracyTable.size(); ++i)
        if (&m_AccuracyTable[i] == row) return static_cast<int>(i);
    return -1;
}

ScoreSettings ScoreSettings::Standard() {
    ScoreSettings settings;
    settings.m_AccuracyTable = {
        {"Perfect", false, false, 10.0f, 100.0f, "Perfect", nullptr},
        {"Good", false, false, 50.0f, 50.0f, "Good", nullptr},
        {"Bad", false, true, 100.0f, 10.0f, "Bad", nullptr},
        {"Miss", true, true, 100.0f, 0.0f, "Miss", nullptr},
    };
    settings.m_RankTable = {{"C", "C", 0.0f}, {"B", "B", 50.0f}, {"A", "A", 80.0f}};
    return settings;
}

}  // namespace Scoring
