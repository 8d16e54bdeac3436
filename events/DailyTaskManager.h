#pragma once
#include <string>

#include "engine/Component.h"

// The daily-word task; may be absent. Main thread.
class DailyTaskManager : public Component {
public:
    static inline Ref<DailyTaskManager> Manager;

    DailyTaskManager() { Manager = this; }
    ~DailyTaskManager() override {
        if (Manager.Get() == this) Manager.Reset();
    }

    std::string currentWord;
    // Letters of the word already found.
    int wordLetterIndex = 0;
    // A letter model stands on the course.
    bool letterOnCourse = false;

    // The word with the letters not yet found made transparent.
    std::string GetCurrentProgress() const;
    // A word is available and no letter is on the course.
    bool LetterCanSpawn() const { return WordAvailable() && !letterOnCourse; }
    // Counts a found letter and moves to the next.
    void AwardLetter();
    // Forgets the letter model; nothing when there is none.
    void KillLetter() { letterOnCourse = false; }
    void Save() {}
    // Picks a new word when none is set or the day has turned; the daily-word issue fills it in.
    void CheckForWordReset() {}
    // Letters of today's word are still to be found.
    bool WordAvailable() const { return wordLetterIndex < static_cast<int>(currentWord.size()); }
};
