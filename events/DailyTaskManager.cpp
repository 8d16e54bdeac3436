#include "events/DailyTaskManager.h"

#include <algorithm>

#include "events/Mission.h"

std::string DailyTaskManager::GetCurrentProgress() const {
    std::size_t found = static_cast<std::size_t>(std::clamp(wordLetterIndex, 0, static_cast<int>(currentWord.size())));
    if (found == currentWord.size()) return currentWord;
    return currentWord.substr(0, found) + "<alpha=#00>" + currentWord.substr(found);
}

// The task's completion rewards and notifications come with the daily-word issue.
void DailyTaskManager::AwardLetter() {
    if (!WordAvailable()) return;
    Mission::AddProgressToMissions(MissionType::CollectLetters, 1.0f);
    KillLetter();
    ++wordLetterIndex;
    Save();
}
