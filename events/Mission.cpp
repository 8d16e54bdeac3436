#include "events/Mission.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/KVDebug.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "engine/Log.h"
#include "events/AwardsPanel.h"
#include "events/MenuMissions.h"
#include "frontend/NMenuManager.h"
#include "services/AnalyticsParameter.h"
#include "services/FirebaseManager.h"

namespace {
struct Row {
    MissionType type;
    int goal;
    int cost;
    bool oneRun;
};

using T = MissionType;
constexpr std::array<Row, Mission::TableLength> Rows = {{
    {T::CollectCoins, 500, 100, false},
    {T::RunDistance, 1000, 100, false},
    {T::DailyTask, 1, 100, false},
    {T::Jumps, 20, 125, true},
    {T::PickUpPowerup, 5, 125, false},
    {T::SpendCoins, 1000, 125, false},
    {T::GainPoints, 10000, 150, true},
    {T::CollectCoins, 1000, 150, false},
    {T::Jumps, 100, 150, false},
    {T::PurchaseAndUseSuperBoost, 1, 175, false},
    {T::Crash, 5, 175, false},
    {T::Slide, 40, 175, true},
    {T::CollectLetters, 3, 200, false},
    {T::Jumps, 250, 200, false},
    {T::UseHelmet, 10, 200, false},
    {T::RunDistance, 10000, 250, false},
    {T::Revive, 1, 250, false},
    {T::DoubleJump, 10, 250, true},
    {T::Slide, 10, 300, false},
    {T::RunAsKitten, 1, 300, false},
    {T::PickUpMagnet, 10, 300, false},
    {T::PurchaseAndUseSuperBoost, 2, 350, false},
    {T::CollectMysteryBoxes, 5, 350, false},
    {T::Slide, 100, 350, true},
    {T::CollectCoins, 5000, 400, false},
    {T::PickUpMagnet, 3, 400, true},
    {T::RunDistance, 2000, 400, true},
    {T::GainPoints, 250000, 500, false},
    {T::MagnetCoins, 500, 500, false},
    {T::UseHelmet, 20, 500, false},
    {T::PickupDoubleScore, 20, 600, false},
    {T::RunDistance, 25000, 600, false},
    {T::Jumps, 250, 600, true},
    {T::GainPoints, 100000, 700, true},
    {T::CollectMysteryBoxes, 10, 700, false},
    {T::Slide, 1500, 700, false},
    {T::PurchaseAndUseSuperBoost, 5, 800, false},
    {T::PickupDoubleJump, 5, 800, true},
    {T::DailyTask, 1, 800, false},
    {T::Revive, 2, 900, true},
    {T::CollectCoins, 1500, 900, true},
    {T::BuyGiftBox, 10, 900, false},
    {T::CollectMysteryBoxes, 2, 1000, true},
    {T::PickUpMagnet, 30, 1000, false},
    {T::RunDistance, 3000, 1000, true},
    {T::DieBefore100, 1, 1250, true},
    {T::GiftBoxCoins, 5000, 1250, false},
    {T::Slide, 300, 1250, true},
    {T::JumpsRabbit, 100, 1500, false},
    {T::PickUpMagnet, 5, 1500, true},
    {T::MultPowerUps, 2, 1500, false},
    {T::GainPoints, 500000, 1750, false},
    {T::MagnetCoins, 1000, 1750, false},
    {T::Slide, 50, 1750, false},
    {T::CollectCoins, 2500, 2000, true},
    {T::PurchaseAndUseSuperBoost, 10, 2000, false},
    {T::CollectMysteryBoxes, 20, 2000, false},
    {T::RunDistance, 5000, 2250, true},
    {T::CollectLetters, 6, 2250, false},
    {T::CollectCoins, 10000, 2250, false},
    {T::NoMoreMissions, 1, 999999999, false},
    {T::NoMoreMissions, 1, 999999999, false},
    {T::NoMoreMissions, 1, 999999999, false},
}};

// Description keys by kind, in kind order.
constexpr std::array<const char*, 27> DescriptionKeys = {
    "MissionsCoins",          "MissionsDistance",         "MissionsPoints",
    "MissionsJump",           "MissionsShield",           "MissionsHeadstart",
    "MissionsRevive",         "MissionsDoubleJump",       "MissionsPickupPowerUps",
    "MissionsSlide",          "MissionsDailyWord",        "MissionsSpendCoins",
    "MissionsCrashMany",      "MissionsCollectLetters",   "MissionsSlideDown",
    "MissionsRunAsKitten",    "MissionsPickupMagnets",    "MissionsCollectGiftBoxes",
    "MissionsPickupDoubleScores", "MissionsPickupDoubleJumps", "MissionsBuyGiftBoxes",
    "MissionsCrashEarly",     "MissionsMoneyFromGift",    "MissionsRabbitJump",
    "MissionsMultiPowerUp",   "MissionsCoinsWithMagnet",  "MissionsMoreMissions",
};

bool InTable(int index) { return index >= 0 && index < Mission::TableLength; }

int& SlotRef(int slot) {
    return slot == 0 ? Mission::currentMissionA : slot == 1 ? Mission::currentMissionB : Mission::currentMissionC;
}

void StoreSlot(int slot, int value) {
    if (slot == 0) SaveData::SetCurrentMissionA(value);
    else if (slot == 1) SaveData::SetCurrentMissionB(value);
    else SaveData::SetCurrentMissionC(value);
}

AwardsPanel* AwardTable() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    return menus && menus->menuMissions ? &menus->menuMissions->awardPanel : nullptr;
}

void LogLevelUp() {
    FirebaseManager* firebase = FirebaseManager::FirebaseInstance();
    if (!firebase || !firebase->Services().analytics) return;
    firebase->Services().analytics->LogEvent(
        AnalyticsStandardNames::EventLevelUp,
        {{AnalyticsStandardNames::ParameterLevel, "Level" + std::to_string(TempData::ScoreMultiplier())}});
}
}  // namespace

Mission::Mission(int row, MissionType type, int goal, int cost, bool isOneRun)
    : oneRun(isOneRun),
      _name("Mission " + std::to_string(row)),
      _progressCheck("hl_Mission" + std::to_string(row) + "Progress"),
      _completeCheck("hl_Mission" + std::to_string(row) + "Complete"),
      _missionType(type),
      _goal(goal < 1 ? 1 : goal),
      _cost(cost) {}

std::array<Mission, Mission::TableLength>& Mission::MissionList() {
    static std::array<Mission, TableLength> table = [] {
        std::array<Mission, TableLength> built;
        for (int i = 0; i < TableLength; ++i) built[i] = Mission(i + 1, Rows[i].type, Rows[i].goal, Rows[i].cost, Rows[i].oneRun);
        return built;
    }();
    return table;
}

void Mission::SetProgress(float value) {
    if (value != 0.0f && _progress >= static_cast<float>(_goal)) return;
    isDirty = true;
    _progress = value;
    if (!(value >= static_cast<float>(_goal))) return;

    _progress = static_cast<float>(_goal);
    _isComplete = true;
    int goalValue = 0;
    const std::string description = GenerateDescriptionFromMission(*this, goalValue);
    TempData::cachedLocalizationIntVariable = goalValue;
    SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), _cost));
    if (!REMain::IsInTestingMode) {
        if (NMenuManager* menus = NMenuManager::Manager.Get())
            menus->SendNotification("NotificationMissionComplete", description, NotificationImage::Star, std::to_string(goalValue));
    }
    if (!skippedMission) {
        if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
            firebase->LogEvent("MissionComplete", {AnalyticsParameter("MissionID", _name), AnalyticsParameter("Method", "completed")});
    }
    Save();
    if (AwardsPanel* awards = AwardTable())
        awards->CheckCompletion(Awards::MissionMaster, static_cast<float>(CurrentMissionsComplete()));
}

void Mission::Save() {
    if (!isDirty || _progressCheck.empty()) return;
    isDirty = false;
    // Whole progress toward zero; the table's goals fit an int, so the cast cannot overflow.
    const double whole = std::trunc(static_cast<double>(_progress));
    const int stored = std::isfinite(whole) ? static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(std::numeric_limits<int>::max())))
                                             : 0;
    SaveData::SetInt(_progressCheck, stored);
    SaveData::SetBool(_completeCheck, _isComplete);
}

void Mission::Load() {
    if (isLoaded) return;
    isLoaded = true;
    if (_progressCheck.empty()) return;
    const int stored = SaveData::GetInt(_progressCheck, 0);
    if (stored < 0) Log::Warning("save store: " + _progressCheck + " holds " + std::to_string(stored) + ", below 0, read as 0");
    _progress = static_cast<float>(std::max(0, stored));
    _isComplete = SaveData::GetBool(_completeCheck, false);
    if (!_isComplete && stored >= _goal) {
        // No write stores a reached goal without the completed flag; the slot would never move on.
        Log::Warning("save store: " + _progressCheck + " holds " + std::to_string(stored) + ", at or above the goal " +
                     std::to_string(_goal) + ", read as complete");
        _isComplete = true;
    }
    if (_isComplete) _progress = static_cast<float>(_goal);
}

std::string Mission::GenerateDescriptionFromMission(const Mission& mission, int& value) {
    value = mission._goal;
    const auto kind = static_cast<std::size_t>(mission._missionType);
    std::string key = kind < DescriptionKeys.size() ? DescriptionKeys[kind] : "MissionsMoreMissions";
    if (mission.oneRun) key += "OneRun";
    return key;
}

void Mission::AddProgressToMissions(MissionType type, float amount) {
    AddMissionProgressInner(type, amount, SaveData::CurrentMissionA());
    AddMissionProgressInner(type, amount, SaveData::CurrentMissionB());
    AddMissionProgressInner(type, amount, SaveData::CurrentMissionC());
}

void Mission::AddMissionProgressInner(MissionType type, float progress, int currentMission) {
    if (REMain::IsInTestingMode) return;
    if (InTable(currentMission)) {
        Mission& mission = MissionList()[currentMission];
        if (mission._missionType == type) mission.SetProgress(mission._progress + progress);
    }
    UpdateCurrentMissionSet();
}

void Mission::ReadSlots() {
    currentMissionA = SaveData::CurrentMissionA();
    currentMissionB = SaveData::CurrentMissionB();
    currentMissionC = SaveData::CurrentMissionC();
}

void Mission::LoadAll() {
    for (Mission& mission : MissionList()) mission.Load();
    if (!rankLoaded) {
        // Once per process: a rank-up is stored at once, so memory is never behind the store.
        rankLoaded = true;
        currentRank = SaveData::GetInt(RankKey, 1);
    }
    ReadSlots();
    for (int slot = 0; slot < 3; ++slot) {
        const int value = SlotRef(slot);
        bool bad = !InTable(value);
        for (int earlier = 0; earlier < slot && !bad; ++earlier) bad = SlotRef(earlier) == value;
        if (!bad) continue;
        KVDebug::LogWarning("Mission:: slot " + std::to_string(slot) + " held " + std::to_string(value) + ", refilled");
        // Out of the search's way while it runs, then refilled (or left on the first free row).
        SlotRef(slot) = -1;
        ReplaceMission(SlotRef(slot), slot);
        for (int i = 0; SlotRef(slot) < 0 && i < TableLength; ++i) {
            if (i != currentMissionA && i != currentMissionB && i != currentMissionC) SlotRef(slot) = i;
        }
        StoreSlot(slot, SlotRef(slot));
    }
}

void Mission::SaveAll() {
    for (Mission& mission : MissionList()) mission.Save();
    if (isRankDirty) {
        isRankDirty = false;
        SaveData::SetInt(RankKey, currentRank);
    }
}

void Mission::ResetOneRunMissions() {
    for (Mission& mission : MissionList()) {
        if (mission.oneRun && mission._progress < static_cast<float>(mission._goal)) mission._progress = 0.0f;
    }
}

void Mission::UpdateCurrentMissionSet() {
    ReadSlots();
    Mission* a = SlotMission(0);
    Mission* b = SlotMission(1);
    Mission* c = SlotMission(2);
    if (a && b && c && a->_isComplete && b->_isComplete && c->_isComplete) {
        ReplaceMission(currentMissionA, 0);
        ReplaceMission(currentMissionB, 1);
        ReplaceMission(currentMissionC, 2);
        // The ladder's last rows stay in their slots when none is left: the rank stops at the top.
        if (currentRank < MaxRank) {
            ++currentRank;
            // Stored at once: a scene rebuilt before the next save reads it back.
            SaveData::SetInt(RankKey, currentRank);
            LogLevelUp();
        }
    }
    isRankDirty = true;
}

void Mission::ReplaceMission(int& currentMission, int slot) {
    const int old = currentMission;
    std::array<Mission, TableLength>& table = MissionList();
    for (int i = 0; i < TableLength; ++i) {
        if (table[i]._isComplete || i == currentMissionA || i == currentMissionB || i == currentMissionC) continue;
        currentMission = i;
        table[i].SetProgress(0.0f);
        StoreSlot(slot, i);
        break;
    }
    if (InTable(old)) table[old]._isComplete = true;
}

int Mission::SlotValue(int slot) {
    return slot == 0 ? SaveData::CurrentMissionA() : slot == 1 ? SaveData::CurrentMissionB() : SaveData::CurrentMissionC();
}

Mission* Mission::SlotMission(int slot) {
    const int value = SlotValue(slot);
    return InTable(value) ? &MissionList()[value] : nullptr;
}

int Mission::CurrentMissionsComplete() {
    int done = 0;
    for (int slot = 0; slot < 3; ++slot) {
        if (const Mission* mission = SlotMission(slot); mission && mission->_isComplete) ++done;
    }
    return done + 3 * (currentRank - 1);
}

void Mission::ResetForTests() {
    for (int i = 0; i < TableLength; ++i) MissionList()[i] = Mission(i + 1, Rows[i].type, Rows[i].goal, Rows[i].cost, Rows[i].oneRun);
    currentRank = 1;
    isRankDirty = false;
    rankLoaded = false;
    currentMissionA = 0;
    currentMissionB = 1;
    currentMissionC = 2;
}
