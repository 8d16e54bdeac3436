/*
 * Runs the daily word from pick to payout. Awake restores and clamps the saved state, SpawnLetter
 * puts out one letter at a time, and AwardLetter counts it; the last one raises the day and goes
 * straight on to CollectReward. Two numbers steer the streak: currentDay, the words completed, and
 * daysSinceStarting, the days gone by. CheckStreakDays compares them to pause the streak, hold
 * letters back or start over. The reward date is kept apart from both, so a restarted streak does
 * not pay twice on one local date.
 */
#include "events/DailyTaskManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/LocalTimeZone.h"
#include "engine/Log.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "events/AwardsPanel.h"
#include "events/DailyTaskLetter.h"
#include "events/MenuMissions.h"
#include "events/Mission.h"
#include "frontend/NMenuManager.h"
#include "runner/CsDashmere.h"
#include "runner/stCell.h"
#include "services/FirebaseManager.h"

// Saves hold positions in this list, so reordering it changes which word a stored index means. The
// number of entries must equal WordCount: with fewer, the array ends in empty words that a pick
// could land on.
const std::array<std::string_view, DailyTaskManager::WordCount> DailyTaskManager::words = {
    "Cat",  "Cow",  "Dog",  "Fox",  "Fur",  "Owl",  "Pet",  "Pig",  "Pug",  "Rat",  "Wow",  "Bark", "Bear", "Bird",
    "Bone", "Cute", "Doge", "Duck", "Fish", "Frog", "Goat", "Hare", "Lamb", "Lion", "Meow", "Milk", "Pony", "Purr",
    "Woof", "Wolf", "Feed", "Girl", "Boy",  "Good", "Cool", "Toy",  "Gift", "Sun",  "Swim", "Roar", "Run",  "Mice",
    "Tail", "Wild", "Jump", "Ants", "Fun",  "Nice", "Love", "New",  "Soda", "Pop",  "Tap",  "Skip", "Game"};

namespace {
constexpr std::string_view StartingDateKey = "StartingDate";
// When the last day's reward was paid: no second one until a later local date.
constexpr std::string_view RewardDateKey = "DailyWordRewardDate";
constexpr std::chrono::seconds CheckThrottle{10};

using Reward = DailyTaskManager::DayReward;
// Days 1-30: the standard column, then the pass or subscription column.
const std::array<std::array<Reward, 2>, DailyTaskManager::StreakLength> Ladder = {{
    {{{300, 0, 0, 0, "300 coins"}, {300, 1, 0, 0, "300 coins 1 gem"}}},
    {{{350, 0, 0, 0, "350 coins"}, {350, 1, 0, 0, "350 coins 1 gem"}}},
    {{{400, 0, 0, 0, "400 coins"}, {400, 1, 0, 0, "400 coins 1 gem"}}},
    {{{500, 1, 0, 0, "500 coins, 1 gem"}, {500, 2, 0, 0, "500 coins, 2 gem"}}},
    {{{600, 0, 0, 0, "600 coins"}, {600, 1, 0, 0, "600 coins 1 gem"}}},
    {{{0, 0, 1, 0, "1 headstart"}, {0, 1, 1, 0, "1 headstart 1 gem"}}},
    {{{650, 0, 0, 0, "650 coins"}, {650, 1, 0, 0, "650 coins 1 gem"}}},
    {{{0, 0, 0, 5, "5 shields"}, {0, 1, 0, 5, "5 shields 1 gem"}}},
    {{{700, 0, 0, 0, "700 coins"}, {700, 1, 0, 0, "700 coins 1 gem"}}},
    {{{0, 1, 0, 0, "1 gems"}, {0, 2, 1, 0, "2 gems 1 headstart"}}},
    {{{750, 0, 0, 0, "750 coins"}, {750, 1, 0, 0, "750 coins 1 gem"}}},
    {{{800, 1, 0, 0, "800 coins, 1 gem"}, {800, 2, 0, 0, "800 coins, 2 gems"}}},
    {{{0, 0, 2, 0, "2 headstarts"}, {0, 1, 2, 0, "2 headstarts 1 gem"}}},
    {{{850, 0, 0, 0, "850 coins"}, {850, 1, 0, 0, "850 coins 1 gem"}}},
    {{{0, 0, 0, 5, "5 shields"}, {0, 1, 0, 5, "5 shields 1 gem"}}},
    {{{1000, 1, 0, 0, "1000 coins, 1 gem"}, {1000, 2, 0, 0, "1000 coins, 2 gems"}}},
    {{{1050, 1, 0, 0, "1050 coins, 1 gems"}, {1050, 2, 0, 0, "1050 coins, 2 gems"}}},
    {{{0, 0, 0, 5, "5 shields"}, {0, 1, 0, 5, "5 shields 1 gem"}}},
    {{{1100, 0, 0, 0, "1100 coins"}, {1100, 1, 0, 0, "1100 coins 1 gem"}}},
    {{{1150, 2, 0, 0, "1150 coins, 2 gems"}, {1150, 3, 0, 0, "1150 coins, 3 gems"}}},
    {{{1200, 0, 0, 0, "1200 coins"}, {1200, 1, 0, 0, "1200 coins 1 gem"}}},
    {{{0, 0, 2, 0, "2 headstarts"}, {0, 1, 2, 0, "2 headstarts 1 gem"}}},
    {{{1250, 0, 0, 0, "1250 coins"}, {1250, 1, 0, 0, "1250 coins 1 gem"}}},
    {{{1300, 0, 0, 7, "1300 coins, 7 shields"}, {1300, 1, 0, 0, "1300 coins, 1 gem"}}},
    {{{1350, 0, 0, 0, "1350 coins"}, {1350, 1, 0, 0, "1350 coins 1 gem"}}},
    {{{0, 3, 0, 0, "3 gems"}, {0, 4, 2, 0, "4 gems, 2 headstarts"}}},
    {{{1400, 0, 0, 0, "1400 coins"}, {1400, 1, 0, 0, "1400 coins, 1 gem"}}},
    {{{1450, 0, 3, 0, "1450 coins, 3 headstarts"}, {1450, 1, 0, 0, "1450 coins, 1 gem"}}},
    {{{1500, 0, 0, 0, "1500 coins"}, {1500, 1, 0, 0, "1500 coins, 1 gem"}}},
    {{{2000, 5, 0, 0, "2000 coins, 5 gems"}, {2000, 6, 0, 0, "2000 coins, 6 gems"}}},
}};

// Rounds down to the local calendar date, so two instants a minute apart across midnight differ by
// one day.
std::chrono::local_days LocalDay(Clock::Instant instant) { return std::chrono::floor<std::chrono::days>(Clock::ToLocal(instant)); }

void LogDailyTask(const char* action, int count) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogEvent("DailyTaskCollected", {AnalyticsParameter("Action", action), AnalyticsParameter("Count", count)});
}

// Null until the menu manager and its missions menu exist; Save then leaves the award check out.
AwardsPanel* AwardTable() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    return menus && menus->menuMissions ? &menus->menuMissions->awardPanel : nullptr;
}
}  // namespace

DailyTaskManager::DayReward DailyTaskManager::RewardForDay(int day, bool pass) {
    // The ladder is indexed from 0, so day 3 reads row 2: 400 coins, or 400 coins and 1 gem with
    // the pass. Day 0, a streak without a completed word, gives an empty reward.
    if (day < 1 || day > StreakLength) return {};
    return Ladder[static_cast<std::size_t>(day - 1)][pass ? 1 : 0];
}

// Stored indices come from saves and cloud records: one outside the list is replaced by a new pick.
int DailyTaskManager::StoredWordIndex(std::string_view key) {
    const int stored = SaveData::GetInt(key, 0);
    if (stored >= 0 && stored < WordCount) return stored;
    Log::Warning("DailyTaskManager: stored " + std::string(key) + " " + std::to_string(stored) + " is no word; a new one is picked");
    const int picked = Random::Range(0, WordCount);
    // Stored at once, so that the next read of this key finds the same word instead of picking
    // again.
    SaveData::SetInt(key, picked);
    return picked;
}

void DailyTaskManager::Awake() {
    Manager = this;
    SaveData::SetSpawningLetters(true);
    timeOfLastCheck = TempData::cachedNow;
    // Keeps a damaged save inside the range that the reward ladder and the restart after day 30
    // rely on.
    currentDay = std::clamp(SaveData::CurrentDay(), 0, StreakLength);
    // Called for the repair alone; the returned indices are not needed here.
    StoredWordIndex("CurrentWordIndex");
    StoredWordIndex("CompletedWordIndex");
    currentWord = SaveData::DailyWordCurrentWord();
    // A finished word is saved as empty text with its letter count still standing, for example 3
    // after "Cat"; the clamp to the text's length brings that back to 0.
    wordLetterIndex = std::clamp(SaveData::DailyNumberOfLetters(), 0, static_cast<int>(currentWord.size()));
    // Without a start date there is no streak to check yet. The first ResetWord sets the date and
    // its Save stores it.
    if (!SaveData::HasKey(StartingDateKey)) return;
    // Unreadable text reads as now.
    dateOfStartingTaskStreak = SaveData::GetPlayPassTimerSave(StartingDateKey);
    if (!Clock::InRange(dateOfStartingTaskStreak)) dateOfStartingTaskStreak = TempData::cachedNow;
    // The last check was set to now above, so this call picks a word only when none was restored.
    // The streak check after it compares the saved start date with today.
    CheckForWordReset();
    CheckForStreakReset();
}

bool DailyTaskManager::WordAvailable() const { return SaveData::SpawningLetters(); }

bool DailyTaskManager::LetterCanSpawn() const {
    return WordAvailable() && !letterOnCourse && wordLetterIndex < static_cast<int>(currentWord.size());
}

std::string DailyTaskManager::GetCurrentProgress() const {
    const std::size_t found = static_cast<std::size_t>(std::clamp(wordLetterIndex, 0, static_cast<int>(currentWord.size())));
    if (found == currentWord.size()) return currentWord;
    // The tag hides what follows but keeps its width, so found letters stay in place: "Cat" with
    // one letter found gives "C<alpha=#00>at".
    return currentWord.substr(0, found) + "<alpha=#00>" + currentWord.substr(found);
}

std::string DailyTaskManager::FoundLetters() const {
    return currentWord.substr(0, static_cast<std::size_t>(std::clamp(wordLetterIndex, 0, static_cast<int>(currentWord.size()))));
}

std::string DailyTaskManager::GetCompletedWord() const {
    const int index = SaveData::CompletedWordIndex();
    // The index is read without the repair of StoredWordIndex, so one outside the list gives an
    // empty string here.
    return index >= 0 && index < WordCount ? std::string(words[static_cast<std::size_t>(index)]) : std::string();
}

void DailyTaskManager::SpawnLetter(CsDashmere& controller, const std::shared_ptr<stCell>& cell, Vector3 offset) {
    if (!cell || !LetterCanSpawn()) return;
    // Must come before the placing: it sets the picture that the lambda copies, and the flag that
    // keeps a second letter off the course until KillLetter.
    NoteLetterPlaced();
    const enCellDir direction = cell->cellDirection;
    controller.CreateAndPlacePowerUp(PowerUpType::DailyTaskLetter, offset, cell, [direction, picture = currentTexture](GameObject& model) {
        ShapeLetter(model, direction);
        ShowLetterPicture(model, picture);
    });
}

// Call only while LetterCanSpawn holds, so that the index lies inside the word. With "Cat" and one
// letter found, the picture is "Letters/a".
void DailyTaskManager::NoteLetterPlaced() {
    letterOnCourse = true;
    currentTexture = "Letters/" + currentWord.substr(static_cast<std::size_t>(wordLetterIndex), 1);
}

// Each turn is half a circle on from a heading that counts North as 0 and East as 90: East gives
// 90 + 180 = 270, and West gives 270 + 180 = 450, which is 90.
float DailyTaskManager::LetterTurn(enCellDir direction) {
    switch (direction) {
        case enCellDir::North: return 180.0f;
        case enCellDir::East: return 270.0f;
        case enCellDir::South: return 0.0f;
        case enCellDir::West: return 90.0f;
        default: return 0.0f;
    }
}

// Scale and rotation are set outright, not multiplied, so a reused model does not shrink or turn
// further with each placing.
void DailyTaskManager::ShapeLetter(GameObject& model, enCellDir direction) {
    Transform& transform = model.GetTransform();
    transform.localScale = Vector3{0.7f, 0.7f, 0.7f};
    transform.SetRotation(Quaternion::Euler(0.0f, LetterTurn(direction), 0.0f));
}

// A pooled model comes back with the picture of its last letter: every placing sets its own.
void DailyTaskManager::ShowLetterPicture(GameObject& model, const std::string& picture) {
    DailyTaskLetter* letter = model.GetComponent<DailyTaskLetter>();
    if (!letter) letter = model.AddComponent<DailyTaskLetter>();
    letter->LetterMaterial.mainTexture = picture;
}

void DailyTaskManager::AwardLetter() {
    // Ignores a pickup when no letter is due, which keeps the index from passing the word's end.
    if (currentWord.empty() || wordLetterIndex >= static_cast<int>(currentWord.size())) return;
    Mission::AddProgressToMissions(MissionType::CollectLetters, 1.0f);
    wordDirty = true;
    // Frees the course for the next letter, which LetterCanSpawn refuses while the flag is set.
    KillLetter();
    ++wordLetterIndex;
    NMenuManager* menus = NMenuManager::Manager.Get();
    if (wordLetterIndex < static_cast<int>(currentWord.size())) {
        if (menus) menus->SendLetterNotification();
    } else {
        Mission::AddProgressToMissions(MissionType::DailyTask, 1.0f);
        // The empty word makes the next CheckForWordReset pick a new one.
        currentWord.clear();
        SaveData::SetSpawningLetters(false);
        // currentDay is raised only below, hence the + 1. CollectReward logs it after the raise,
        // so both events carry the same day.
        LogDailyTask("WordComplete", currentDay + 1);
        if (menus) menus->SendNotification("NotificationDailyTask", "NotificationReward", NotificationImage::Star, "");
        currentDay = std::min(currentDay + 1, StreakLength);
        // Paid in the same step as the day is raised, so that no exit between them loses the reward.
        CollectReward();
    }
    Save();
}

bool DailyTaskManager::PaidToday() {
    if (!SaveData::HasKey(RewardDateKey)) return false;
    // A payment date later than today also counts as paid: after a reward on the 10th, a clock set
    // back to the 8th pays nothing until the 11th.
    return LocalDay(TempData::cachedNow) <= LocalDay(SaveData::GetPlayPassTimerSave(RewardDateKey));
}

void DailyTaskManager::CollectReward() {
    if (PaidToday()) {
        // A clock moved back restarts the streak, but the day already paid pays no more.
        Log::Info("DailyTaskManager: today's reward was paid already");
        // Marks the word as collected just as a payment does, but grants nothing.
        SaveData::SetCollectedDailyWord(true);
        Save();
        return;
    }
    // Dated before anything is granted, so that a further call on the same date stops at
    // PaidToday. The CheckForStreakReset below also relies on it to turn the letters off.
    SaveData::SetPlayPassTimerSave(RewardDateKey, TempData::cachedNow);
    // currentDay was already raised by AwardLetter: the third word of a streak pays day 3.
    const DayReward reward = RewardForDay(currentDay, TempData::HasPlayPassOrSub);
    LogDailyTask("PrizeCollected", currentDay);
    if (reward.coins) SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), reward.coins));
    if (reward.gems) SaveData::SetGems(SaturatingInt::Add(SaveData::Gems(), reward.gems));
    if (reward.headStarts) SaveData::SetSuperBoost(SaturatingInt::Add(SaveData::SuperBoost(), reward.headStarts));
    if (reward.shields) SaveData::SetShields(SaturatingInt::Add(SaveData::Shields(), reward.shields));
    if (NMenuManager* menus = NMenuManager::Manager.Get())
        menus->SendNotification("NotificationDailyTask", "NotificationRewardDesc", NotificationImage::Star, reward.text);
    // Set before the streak check, because that check may clear the flag again.
    SaveData::SetCollectedDailyWord(true);
    CheckForStreakReset();
    Save();
}

void DailyTaskManager::Save() {
    SaveData::SetDailyWordCurrentWord(currentWord);
    SaveData::SetCurrentDay(currentDay);
    // The award check reads the day back from SaveData, so the day has to be written first.
    if (AwardsPanel* awards = AwardTable()) awards->CheckCompletion(Awards::WinningWithWords, static_cast<float>(SaveData::CurrentDay()));
    SaveData::SetDailyNumberOfLetters(wordLetterIndex);
    SaveData::SetPlayPassTimerSave(StartingDateKey, dateOfStartingTaskStreak);
}

void DailyTaskManager::CheckForWordReset() {
    const Clock::Instant now = TempData::cachedNow;
    if (currentWord.empty()) {
        ResetWord();
        return;
    }
    // The early return leaves timeOfLastCheck alone, so a date change inside the throttle is not
    // lost. With a last check at 23:59:55, a call at 00:00:03 returns, and one at 00:00:06 still
    // compares with yesterday and resets the word.
    if (now - timeOfLastCheck <= CheckThrottle) return;
    if (LocalDay(now) != LocalDay(timeOfLastCheck)) ResetWord();
    timeOfLastCheck = now;
}

void DailyTaskManager::ResetWord() {
    // A new install's first word starts the streak today.
    if (!SaveData::HasKey(StartingDateKey)) dateOfStartingTaskStreak = TempData::cachedNow;
    // Copies the outgoing index before the new pick overwrites it.
    SaveData::SetCompletedWordIndex(StoredWordIndex("CurrentWordIndex"));
    const int index = Random::Range(0, WordCount);
    SaveData::SetCurrentWordIndex(index);
    currentWord = std::string(words[static_cast<std::size_t>(index)]);
    wordLetterIndex = 0;
    // Only provisional: CheckForStreakReset below turns letters off again when today's word is
    // already done, so a word picked early waits for the next day.
    SaveData::SetSpawningLetters(true);
    // A new word shows the run-end window again (its come-back-tomorrow line once today's is done).
    SaveData::SetCollectedDailyWord(false);
    CheckForStreakReset();
    Save();
}

// The streak fields are set before ResetWord, because ResetWord leads back into CheckStreakDays.
// With 0 days completed and 0 gone by, that call takes no further restart, and the recursion ends.
void DailyTaskManager::RestartStreak() {
    currentDay = 0;
    dateOfStartingTaskStreak = TempData::cachedNow;
    daysSinceStarting = 0;
    ResetWord();
}

void DailyTaskManager::CheckForStreakReset() {
    CheckStreakDays();
    // Has to follow the streak rule, which may restart the streak and turn letters on through
    // ResetWord.
    if (PaidToday()) SaveData::SetSpawningLetters(false);
}

// Equal numbers mean today's word is still open. More days gone by than words means days were
// missed, and fewer means today's word is done.
void DailyTaskManager::CheckStreakDays() {
    const std::chrono::local_days today = LocalDay(TempData::cachedNow);
    daysSinceStarting = static_cast<int>((today - LocalDay(dateOfStartingTaskStreak)).count());
    if (daysSinceStarting < 0) {
        // The phone's clock went back before the streak's start.
        SaveData::SetCollectedDailyWord(false);
        RestartStreak();
        return;
    }
    // With 3 words done and a start on the 1st, the 6th is 5 days in: the start moves 2 days to
    // the 3rd, and the player goes on with day 4.
    if (currentDay < daysSinceStarting) {
        // Missed days pause the streak: the start moves forward over them.
        dateOfStartingTaskStreak += std::chrono::days{daysSinceStarting - currentDay};
        daysSinceStarting = currentDay;
    } else if (daysSinceStarting < currentDay) {
        SaveData::SetSpawningLetters(false);
    } else {
        // Today's word is still to find: its window shows on the run-end screen again.
        SaveData::SetCollectedDailyWord(false);
    }
    // Runs after the pause above, so a player who returns days after the thirtieth word restarts
    // too: 33 days are first pulled back to 30. On the day of that word itself 29 is below 30, and
    // the finished streak stays.
    if (daysSinceStarting >= StreakLength && daysSinceStarting == currentDay) RestartStreak();
}

std::string DailyTaskManager::TimeLeftText(Clock::Instant now) {
    // Midnight with the offset of that moment: a daylight-saving change tonight makes the day 23 or 25 hours.
    const std::chrono::local_days today = std::chrono::floor<std::chrono::days>(Clock::ToLocal(now));
    // At 22:15:30 on an ordinary day this leaves "01:44:30"; exactly at midnight it gives the
    // whole new day, "24:00:00".
    const std::chrono::seconds left = LocalTimeZone::FromLocalDate(today + std::chrono::days{1}) - now;
    const std::chrono::hh_mm_ss<std::chrono::seconds> parts{left};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(parts.hours().count()),
                  static_cast<int>(parts.minutes().count()), static_cast<int>(parts.seconds().count()));
    return buffer;
}
