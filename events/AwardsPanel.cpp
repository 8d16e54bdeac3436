/*
 * Keeps the awards' progress in the save data and draws it as sorted rows. A new count enters
 * through CheckCompletion, which stores it and lets AwardCompletion flag the next level as
 * waiting; CollectReward then clears the flag, pays gems, raises the level and tests the following
 * one. UpdateTabs redraws the rows from the stored values and wires the buttons, whose handler
 * collects, redraws and sorts. The tables here are indexed by the Awards value, so their order
 * must match that enum.
 */
#include "events/AwardsPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/Slider.h"
#include "events/Mission.h"
#include "frontend/GameAudioController.h"
#include "services/FirebaseManager.h"
#include "services/KVAchievementManager.h"
#include "services/KVGameServicesManager.h"
#include "services/KVLeaderboardsManager.h"

namespace {
// The save accessors of one award as plain function pointers, so code can pick an award by index
// instead of by a numbered function name.
struct Stored {
    int (*level)();
    void (*setLevel)(const int&);
    int (*value)();
    void (*setValue)(const int&);
    bool (*collect)();
    void (*setCollect)(const bool&);
};

// Save names count from 1 and the enum from 0, so HL_AWARD_STORED(1) belongs to RegularRunner,
// which is 0.
#define HL_AWARD_STORED(n) \
    Stored{&SaveData::Award##n##Level, &SaveData::SetAward##n##Level, &SaveData::Award##n##Value, &SaveData::SetAward##n##Value, \
           &SaveData::Award##n##Collect, &SaveData::SetAward##n##Collect}
const std::array<Stored, AwardsPanel::AwardCount> StoredValues = {
    HL_AWARD_STORED(1),  HL_AWARD_STORED(2),  HL_AWARD_STORED(3),  HL_AWARD_STORED(4),  HL_AWARD_STORED(5),
    HL_AWARD_STORED(6),  HL_AWARD_STORED(7),  HL_AWARD_STORED(8),  HL_AWARD_STORED(9),  HL_AWARD_STORED(10),
    HL_AWARD_STORED(11), HL_AWARD_STORED(12), HL_AWARD_STORED(13), HL_AWARD_STORED(14), HL_AWARD_STORED(15),
    HL_AWARD_STORED(16), HL_AWARD_STORED(17), HL_AWARD_STORED(18),
};
#undef HL_AWARD_STORED

// Entry [award][level] is the counter needed to go from that level to the next: RegularRunner
// needs 100 for level 1, 500 for level 2 and 5000 for level 3. The values are divisors too, so
// none may be 0.
constexpr std::array<AwardsPanel::Thresholds, AwardsPanel::AwardCount> LevelConditions = {{
    {100, 500, 5000},       {10000, 50000, 250000}, {4000, 10000, 40000}, {30, 250, 1000}, {50, 200, 600},
    {10, 50, 250},          {40, 60, 120},          {40, 60, 120},        {3, 6, 10},      {500, 2500, 15000},
    {160, 500, 1234},       {1, 3, 5},              {2, 9, 29},           {2, 4, 8},       {10, 30, 60},
    {8, 16, 30},            {200, 800, 1400},       {5, 25, 100},
}};

// Achievement index unlocked at gold, or -1.
constexpr std::array<int, AwardsPanel::AwardCount> Achievements = {0, 1, 2, 3, 4, 5, -1, -1, 6, 7, -1, 8, 9, -1, -1, -1, -1, -1};

// Null for numbers outside the table, TrophyCollector (18) included; the accessors below rely on
// this as their range check.
const Stored* Find(Awards award) {
    const int k = static_cast<int>(award);
    return k >= 0 && k < AwardsPanel::AwardCount ? &StoredValues[static_cast<std::size_t>(k)] : nullptr;
}

// Rounded down and held to the int range; NaN gives nothing.
std::optional<int> WholeCounter(float value) {
    // Must come before the clamp, which would let NaN through to an undefined conversion to int.
    if (std::isnan(value)) return std::nullopt;
    // Worked in double because float cannot hold the largest int exactly; it would round up to a
    // value outside the range.
    const double down = std::floor(static_cast<double>(value));
    return static_cast<int>(std::clamp(down, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// Does no range check: callers must have limited award to 0-17 and level to 0-2.
int Threshold(Awards award, int level) {
    return static_cast<int>(LevelConditions[static_cast<std::size_t>(award)][static_cast<std::size_t>(level)]);
}

// Takes the award's index from 0 but reports it from 1, so index 0 at level 1 is logged as
// "Award1Level1".
void LogAward(int award, int level) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogEvent("AwardCompleted", "AwardType", "Award" + std::to_string(award + 1) + "Level" + std::to_string(level));
}
}  // namespace

int AwardsPanel::GetAwardLevel(Awards award) {
    const Stored* s = Find(award);
    // Clamped so that an out-of-range saved level cannot index past the tables; -1 marks an
    // unknown award, distinct from level 0.
    return s ? std::clamp(s->level(), 0, 3) : -1;
}
void AwardsPanel::SetAwardLevel(Awards award, int level) {
    if (const Stored* s = Find(award)) s->setLevel(std::clamp(level, 0, 3));
}
int AwardsPanel::GetAwardValue(Awards award) {
    const Stored* s = Find(award);
    return s ? s->value() : 0;
}
void AwardsPanel::SetAwardValue(Awards award, int value) {
    if (const Stored* s = Find(award)) s->setValue(value);
}
bool AwardsPanel::GetAwardCollect(Awards award) {
    const Stored* s = Find(award);
    return s && s->collect();
}
void AwardsPanel::SetAwardCollect(Awards award, bool collect) {
    if (const Stored* s = Find(award)) s->setCollect(collect);
}

AwardsPanel::Thresholds AwardsPanel::GetLevelCondition(Awards award) {
    const int k = static_cast<int>(award);
    if (k < 0 || k >= AwardCount) {
        // An unknown award gets limits that no int counter can reach.
        constexpr float never = std::numeric_limits<float>::max();
        return {never, never, never};
    }
    return LevelConditions[static_cast<std::size_t>(k)];
}

// Values at or below the stored counter change nothing, so callers may report the same total
// repeatedly. Rounding down means 99.9 counts as 99 and does not reach a threshold of 100.
void AwardsPanel::CheckCompletion(Awards award, float value) {
    if (!Find(award)) return;
    const std::optional<int> counter = WholeCounter(value);
    if (!counter || *counter <= GetAwardValue(award)) return;
    SetAwardValue(award, *counter);
    AwardCompletion(award, GetAwardLevel(award));
}

// Has a side effect: it sets the collect flag when the threshold is reached, but never clears it.
// The level is the one already collected, so level 0 tests the first threshold; level 3 has no
// next threshold and gives 0.
float AwardsPanel::AwardCompletion(Awards award, int level) {
    if (!Find(award) || level < 0 || level > 2) return 0.0f;
    const std::int64_t threshold = Threshold(award, level);
    const std::int64_t counter = GetAwardValue(award);
    // 64 bits: lifetime totals times 100 pass the int range.
    double percentage = std::nearbyint(static_cast<double>(counter * 100) / static_cast<double>(threshold));
    if (counter >= threshold) {
        SetAwardCollect(award, true);
    } else {
        // Rounding alone could show a full bar too early: 499 of 500 is 99.8, which rounds to 100
        // and is held at 99.
        percentage = std::min(percentage, 99.0);
    }
    return static_cast<float>(percentage);
}

// Pays one level per call. With RegularRunner at level 0 and a counter of 600, the first call pays
// 1 gem and stores level 1; 600 also passes 500, so the flag is set again and a second call pays
// 2.
void AwardsPanel::CollectReward(Awards award) {
    if (!GetAwardCollect(award)) return;
    // Cleared first: a second press in the same frame finds nothing to collect.
    SetAwardCollect(award, false);
    const int level = GetAwardLevel(award);
    if (level >= 3) return;
    GameAudioController::PlayMissionComplete();
    SaveData::SetGems(SaturatingInt::Add(SaveData::Gems(), level + 1));
    LogAward(static_cast<int>(award), level + 1);
    SetAwardLevel(award, level + 1);
    if (level + 1 == 3) CheckAchievementCompletion(award);
    // A counter already past the next threshold waits again at once.
    AwardCompletion(award, level + 1);
}

// Looks at the stored level, so CollectReward has to save level 3 before calling it.
void AwardsPanel::CheckAchievementCompletion(Awards award) {
    if (!Find(award) || GetAwardLevel(award) != 3) return;
    const int index = Achievements[static_cast<std::size_t>(award)];
    const auto& list = KVAchievementManager::AchievementList();
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    KVGameServicesManager::UnlockAchievement(list[static_cast<std::size_t>(index)]);
}

void AwardsPanel::CheckAchievementCompletionFallback() {
    if (TempData::checkedAchievements) return;
    TempData::checkedAchievements = true;
    for (int k = 0; k < AwardCount; ++k) CheckAchievementCompletion(static_cast<Awards>(k));
    const auto& boards = KVLeaderboardsManager::LeaderboardList();
    const float best = SaveData::BestScore();
    if (boards.empty() || std::isnan(best)) return;
    // The upper bound lies below the largest 64-bit integer, which keeps the conversion in range.
    // NaN is turned away above because clamp would pass it on.
    KVGameServicesManager::UpdateLeaderboard(boards.front(), static_cast<std::int64_t>(std::floor(std::clamp(best, 0.0f, 9.0e18f))));
}

// Overwrites each counter instead of raising it, using lifetime totals where the save has them. It
// sets no collect flags; the next UpdateTabs does that through AwardCompletion.
void AwardsPanel::CheckNewAwardsFallback() {
    for (int k = 0; k < AwardCount; ++k) {
        const auto award = static_cast<Awards>(k);
        int counter = 0;
        switch (award) {
            case Awards::RegularRunner: counter = SaveData::TotalRuns(); break;
            case Awards::CoinCollector: counter = SaveData::CoinsCollected(); break;
            case Awards::GiftBoxBonanza: counter = SaveData::TotalGiftBoxesOpened(); break;
            case Awards::TreasureHunter: counter = SaveData::TotalTreasureHuntTokensCollected(); break;
            case Awards::HeadstartHero: counter = SaveData::TotalHeadstartsUsed(); break;
            case Awards::PetFriends: counter = SaveData::TotalPetsUnlocked(); break;
            case Awards::PowerupParadise: counter = SaveData::TotalPowerupsCollected(); break;
            case Awards::Upgrader:
                // The lowest of the four upgrades counts, so 5, 5, 5 and 2 give 2: past the first
                // threshold of 1, short of the second of 3.
                counter = std::min({SaveData::Magnet(), SaveData::DoubleJump(), SaveData::DoubleScore(), SaveData::CoinBoost()});
                break;
            case Awards::WinningWithWords: counter = SaveData::CurrentDay(); break;
            case Awards::MissionMaster: counter = Mission::CurrentMissionsComplete(); break;
            case Awards::MegaMagicMysteries: counter = SaveData::TotalMegaGiftBoxesOpened(); break;
            default: {
                // With no total to read, the counter is rebuilt from the level: a '1' in the old
                // text adds one level to those collected. LongDistance at level 1 with a '1' gives
                // 2 levels, so its counter becomes the second threshold, 10000. The cap at 3 keeps
                // the index inside the table.
                const std::string old = SaveData::GetString("Award" + std::to_string(k + 1) + "Complete", "(0.0,0.0,0.0)");
                const int levels = GetAwardLevel(award) + (old.find('1') != std::string::npos ? 1 : 0);
                counter = levels >= 1 ? Threshold(award, std::min(levels, 3) - 1) : 0;
                break;
            }
        }
        SetAwardValue(award, counter);
    }
    SaveData::SetAwardCheck(true);
}

// Repeats AwardCompletion's arithmetic without setting the collect flag, so sorting does not
// change the save.
float AwardsPanel::BarValue(Awards award) {
    const int level = GetAwardLevel(award);
    // As the row shows it: whole percent, under 100 until the threshold, and 0 once gold.
    if (level < 0 || level >= 3) return 0.0f;
    const std::int64_t threshold = Threshold(award, level);
    const std::int64_t counter = GetAwardValue(award);
    double percentage = std::nearbyint(static_cast<double>(counter * 100) / static_cast<double>(threshold));
    if (counter < threshold) percentage = std::min(percentage, 99.0);
    return static_cast<float>(std::clamp(percentage, 0.0, 100.0) / 100.0);
}

// The offsets exceed the bar's range of 0 to 1, so the groups cannot mix: a full bar waiting for
// collection gives 3, a half-full one 0.5, and a gold award with nothing waiting -2.
float AwardsPanel::SortKey(Awards award) {
    return BarValue(award) + (GetAwardCollect(award) ? 2.0f : 0.0f) - (GetAwardLevel(award) >= 3 ? 2.0f : 0.0f);
}

// --- The rows -------------------------------------------------------------------------------------

namespace {

// Each award's description while no level is collected; awards marked `again` say "Again" after.
struct Description {
    std::string_view key;
    bool again;
};
constexpr std::array<Description, AwardsPanel::AwardCount> Descriptions = {{
    {"AwardsDescRun", true},           {"AwardsDescCoins", true},          {"AwardsDescRunInOneRun", false},
    {"AwardsDescOpenGift", true},      {"AwardsDescCollectTokens", true},  {"AwardsDescUseHeadstarts", true},
    {"AwardsDescSameLane", false},     {"AwardsDescDontJump", false},      {"AwardsDescUnlockPets", false},
    {"AwardsDescCollectPowerUps", true}, {"AwardsDescCollectCoinsExact", false}, {"AwardsDescUpgradePowerUps", false},
    {"AwardsDescCollectDailyWords", false}, {"AwardsDescReviveInOneRun", false}, {"AwardsDescCompleteMissions", false},
    {"AwardsDescMagnetsOneRun", false}, {"AwardsDescCoinBoostOneRun", false}, {"AwardsDescOpenMegaGifts", true},
}};

// Switches a GameObject directly and a component through the object it sits on; an empty reference
// is skipped.
template <class T>
void Show(const Ref<T>& part, bool on) {
    if constexpr (std::is_same_v<T, GameObject>) {
        if (GameObject* go = part.Get()) go->SetActive(on);
    } else {
        if (T* component = part.Get()) component->gameObject().SetActive(on);
    }
}

void Paint(const Ref<Image>& image, Color color) {
    if (Image* picture = image.Get()) picture->color = color;
}

// RegularRunner at level 1 uses the key "AwardsDescRunAgain" with "500" as its argument; the cast
// to an integer keeps decimals out of the text.
std::string DescriptionText(int award, int level, float nextThreshold) {
    if (level >= 3) return Localization::Get("SinglewordComplete");
    const Description& d = Descriptions[static_cast<std::size_t>(award)];
    std::string key(d.key);
    if (d.again && level > 0) key += "Again";
    return Localization::Format(key, {{"primaryArgument", std::to_string(static_cast<long long>(nextThreshold))}});
}

}  // namespace

void AwardsPanel::AwardTab::SetStars(int awardLevel) {
    const Color white = Color::white();
    const int level = std::clamp(awardLevel, 0, 3);
    // The amount shown, level + 1, is what CollectReward pays, so the two must change together.
    if (Label* reward = rewardAmountText.Get())
        reward->text = level < 3 ? "<sprite=0> " + std::to_string(level + 1) : std::string();
    Paint(bigStar, level == 0 ? white : level == 1 ? star1Col : level == 2 ? star2Col : star3Col);
    Paint(star1, level >= 1 ? star1Col : white);
    Paint(star2, level >= 2 ? star2Col : white);
    Paint(star3, level >= 3 ? star3Col : white);
    Show(completionFill, level < 3);
    Show(completedImage, level >= 3);
}

float AwardsPanel::AwardData::Key() const { return SortKey(static_cast<Awards>(awardPos)); }

int AwardsPanel::AwardData::SortByCompletion(const AwardData& a, const AwardData& b) {
    const float ka = a.Key(), kb = b.Key();
    return ka > kb ? -1 : ka < kb ? 1 : 0;
}

// Safe to repeat after any change to the stored values, but it leaves the order alone; call
// SortPanels afterwards to move the rows.
void AwardsPanel::UpdateTabs() {
    for (int k = 0; k < AwardCount; ++k) {
        const auto award = static_cast<Awards>(k);
        AwardTab& row = awardTabArray[static_cast<std::size_t>(k)];
        const int level = std::clamp(GetAwardLevel(award), 0, 3);
        // Must run before the collect flag is read below, since this call may set it.
        const float percentage = std::clamp(AwardCompletion(award, level), 0.0f, 100.0f);
        row.SetStars(level);
        const float next = level < 3 ? GetLevelCondition(award)[static_cast<std::size_t>(level)] : 0.0f;
        if (Label* text = row.awardDescriptiontEvent.Get()) text->text = DescriptionText(k, level, next);
        if (Label* text = row.completionPercentage.Get())
            text->text = std::to_string(static_cast<int>(percentage)) + "%";
        if (Slider* bar = row.completionFill.Get()) bar->SetValueWithoutNotify(percentage / 100.0f);
        const bool collectable = GetAwardCollect(award);
        // awardDatas is in shown order, not award order, so the entry is found by awardPos.
        for (AwardData& data : awardDatas)
            if (data.awardPos == k) {
                data.isFinished = level == 3;
                data.isCollectable = collectable;
            }
        GameObject* go = row.collectRewardButton.Get();
        if (!go) continue;
        go->SetActive(collectable);
        if (Button* button = go->GetComponent<Button>()) {
            // Without this, each redraw would add another handler and one press would run them
            // all.
            button->onClick.DisconnectAll();
            if (collectable)
                button->onClick.Connect([this, award, go] {
                    CollectReward(award);
                    go->SetActive(false);
                    // Shows the button again if the counter has already passed the next threshold.
                    UpdateTabs();
                    SortPanels();
                });
        }
    }
}

void AwardsPanel::SortPanels() {
    // Stable, so rows with equal keys keep their present order and do not jump about between
    // sorts.
    std::stable_sort(awardDatas.begin(), awardDatas.end(),
                     [](const AwardData& a, const AwardData& b) { return AwardData::SortByCompletion(a, b) < 0; });
    for (std::size_t i = 0; i < awardDatas.size(); ++i) {
        AwardData& data = awardDatas[i];
        // Only the height changes: -240 for the first row, -342 for the second.
        if (GameObject* row = data.transform.Get()) row->GetTransform().localPosition.y = RowHeight(static_cast<int>(i));
        if (Image* back = data.background.Get()) back->color = Color{1.0f, 1.0f, 1.0f, i % 2 == 0 ? 0.35f : 0.0f};
    }
}
