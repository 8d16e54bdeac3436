#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

#include "runner/enCellDir.h"

class CsDashmere;
class GameObject;
class stCell;

// The daily-word task of "Main": one word a day whose letters are placed on the course one at a time,
// and a 30-day streak of rewards. Days are the phone's local calendar days of TempData::cachedNow.
// Main thread.
class DailyTaskManager : public Component {
public:
    static inline Ref<DailyTaskManager> Manager;
    static constexpr int WordCount = 55;
    static constexpr int StreakLength = 30;
    static const std::array<std::string_view, WordCount> words;

    // One day of the reward ladder (amounts granted).
    struct DayReward {
        int coins = 0, gems = 0, headStarts = 0, shields = 0;
        std::string text;
    };
    // Day 1-30 of the standard or the pass column; nothing and empty text outside 1-30.
    static DayReward RewardForDay(int day, bool pass);

    DailyTaskManager() { Manager = this; }
    ~DailyTaskManager() override {
        if (Manager.Get() == this) Manager.Reset();
    }
    void Awake() override;

    std::string currentWord;
    // Letters of the word already found; the next letter placed is the one at this index.
    int wordLetterIndex = 0;
    // Words completed in the current streak, 0-30.
    int currentDay = 0;
    // Whole local days from the streak's start to today.
    int daysSinceStarting = 0;
    Clock::Instant dateOfStartingTaskStreak{};
    Clock::Instant timeOfLastCheck{};
    bool wordDirty = true;
    // The letter picture of the last letter placed ("Letters/" and the letter).
    std::string currentTexture;
    // A letter model stands on the course.
    bool letterOnCourse = false;

    // Letters may be placed today.
    bool WordAvailable() const;
    bool LetterCanSpawn() const;
    // The word with the letters not yet found made transparent.
    std::string GetCurrentProgress() const;
    // The word with the found letters only (the banner's highlight).
    std::string FoundLetters() const;
    // Places the next letter at the cell's place (offset from the cell), turned by the cell's direction.
    void SpawnLetter(CsDashmere& controller, const std::shared_ptr<stCell>& cell, Vector3 offset);
    // Marks the next letter as standing on the course (its picture in currentTexture).
    void NoteLetterPlaced();
    // The letter model's scale (0.7) and its turn about the vertical axis for the cell's direction.
    static void ShapeLetter(GameObject& model, enCellDir direction);
    static float LetterTurn(enCellDir direction);
    // Puts the letter's picture on the model's DailyTaskLetter material (added when missing).
    static void ShowLetterPicture(GameObject& model, const std::string& picture);
    // Counts a found letter; the last one completes the day and pays its reward at once.
    void AwardLetter();
    // Forgets the letter model (the pickup's release recycles it).
    void KillLetter() { letterOnCourse = false; }
    void Save();
    // Picks a new word when none is set or the local date has changed since the last check (10 s throttle).
    void CheckForWordReset();

    int GetCurrentDayIntoStreak() const { return daysSinceStarting; }
    int GetDaysCompleted() const { return currentDay; }
    const std::string& GetCurrentWord() const { return currentWord; }
    std::string GetCompletedWord() const;
    int GetNumLettersCollected() const { return wordLetterIndex; }
    bool LettersCollectedSinceLastCheck() {
        const bool dirty = wordDirty;
        wordDirty = false;
        return dirty;
    }
    // Time left until the next local midnight as "hh:mm:ss".
    static std::string TimeLeftText(Clock::Instant now);

private:
    void ResetWord();
    // The streak's rule, then no letters while today's reward is paid.
    void CheckForStreakReset();
    void CheckStreakDays();
    // The last reward was paid on today's local date or later (the clock went back since).
    static bool PaidToday();
    void RestartStreak();
    void CollectReward();
    static int StoredWordIndex(std::string_view key);
};
