/*
 * Runs a seven-day token hunt whose state lives in SaveData: an end date, a token count and two
 * bit masks, one for reached nodes and one for claimed ones. OnAwake rolls the week over,
 * UpdateTokensEarned turns the count into reached bits, and ClaimReward pays a node that is in the
 * first mask but not in the second. Refresh does the first two before it draws the marker, the
 * count and the timer.
 */
#include "events/WeeklyHuntData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "events/ProgressTrackCards.h"
#include "frontend/PooledScrollRect.h"
#include "engine/Log.h"
#include "events/EventData.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPinataMinigame.h"
#include "core/records/PinataType.h"

namespace {
// Reached bits can go beyond this node; such nodes have no reward and ClaimReward refuses them.
constexpr int LastRewardNode = 25;

// The masks are saved as int but combined as unsigned, so the top bit is an ordinary bit here.
std::uint32_t Mask(int stored) { return static_cast<std::uint32_t>(stored); }
std::uint32_t Bit(int node) { return HuntTrack::Bit(node); }
void OpenPinata(PinataType type) {
    NMenuManager* menus = NMenuManager::Manager.Get();
    MenuPinataMinigame* pinata = menus ? menus->menuPinataMinigame.Get() : nullptr;
    if (!pinata) {
        Log::Warning("WeeklyHuntData: no pinata screen; the node's pinata is not opened");
        return;
    }
    pinata->SetUpPinata(type);
    menus->DisplayPinataMinigame();
}
}  // namespace

WeeklyHuntData::NodeReward WeeklyHuntData::RewardForLevel(int node) {
    // Node 0 gives nothing either, although its reached bit is always set.
    if (node <= 0 || node > LastRewardNode) return {};
    switch (node) {
        case 2: case 10: return {HuntRewardType::PinataStandard, 1};
        case 4: case 8: return {HuntRewardType::GiftBoxStandard, 1};
        case 6: return {HuntRewardType::Shields, 2};
        case 12: return {HuntRewardType::Headstart, 2};
        case 14: case 18: case 22: return {HuntRewardType::PinataFree, 1};
        case 16: case 20: case 24: return {HuntRewardType::GiftBoxMega, 1};
        case 25: return {HuntRewardType::PinataRare, 1};
        default: break;
    }
    // Nodes 1, 5, 9, 13, 17 and 21 double the coins each time: 100, 200, 400, 800, 1600, 3200.
    // Node 25 would fit the pattern but is taken by the switch.
    if (node % 4 == 1) return {HuntRewardType::Coins, 100 << ((node - 1) / 4)};
    // What remains is 3, 7, 11, 15, 19 and 23, so a runs from 1 to 6 and the gems are 2, 3, 5, 8,
    // 12 and 17; node 23 gets one more, 18.
    const int a = (node + 1) / 4;
    const int gems = (a * a - a + 4) / 2;
    return {HuntRewardType::Gems, node == 23 ? gems + 1 : gems};
}

void WeeklyHuntData::OnAwake() {
    // A week that ends exactly now counts as over. The new one runs from now and not from the old
    // end, so several missed weeks lead to a single reset.
    if (SaveData::WeeklyChallengeEndDate() <= TempData::cachedNow) {
        SaveData::SetWeeklyChallengeEndDate(TempData::cachedNow + std::chrono::days{7});
        SaveData::SetLadybirdTokensThisWeek(0);
        SaveData::SetLadybirdRewardsEarned(0);
        SaveData::SetLadybirdRewardsCollected(0);
    }
}

void WeeklyHuntData::UpdateTokensEarned() {
    // Or-ing with the saved mask keeps a node reached even if the token count should later be
    // lower.
    const std::uint32_t earned = Mask(SaveData::LadybirdRewardsEarned()) | Mask(ReachedMask(SaveData::LadybirdTokensThisWeek()));
    SaveData::SetLadybirdRewardsEarned(static_cast<int>(earned));
}

float WeeklyHuntData::WeeklyProgress() { return static_cast<float>(SaveData::LadybirdTokensThisWeek()) / TokensPerNode; }

// A negative node is turned away before it reaches Bit.
bool WeeklyHuntData::Earned(int node) { return node >= 0 && (Mask(SaveData::LadybirdRewardsEarned()) & Bit(node)) != 0; }
bool WeeklyHuntData::Collected(int node) { return node >= 0 && (Mask(SaveData::LadybirdRewardsCollected()) & Bit(node)) != 0; }

bool WeeklyHuntData::ClaimReward(int node) {
    if (node < 0 || node > LastRewardNode || !Earned(node) || Collected(node)) return false;
    const NodeReward reward = RewardForLevel(node);
    // Refused before anything is marked, so node 0, reached but without a reward, never enters the
    // claimed mask.
    if (reward.type == HuntRewardType::None) return false;
    // Marked and saved before the grant, so a second press in the same frame grants nothing.
    SaveData::SetLadybirdRewardsCollected(static_cast<int>(Mask(SaveData::LadybirdRewardsCollected()) | Bit(node)));
    switch (reward.type) {
        case HuntRewardType::Coins: SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), reward.amount)); break;
        case HuntRewardType::Gems: SaveData::SetGems(SaturatingInt::Add(SaveData::Gems(), reward.amount)); break;
        case HuntRewardType::Shields: SaveData::SetShields(SaturatingInt::Add(SaveData::Shields(), reward.amount)); break;
        case HuntRewardType::Headstart: SaveData::SetSuperBoost(SaturatingInt::Add(SaveData::SuperBoost(), reward.amount)); break;
        case HuntRewardType::PinataStandard: OpenPinata(PinataType::Regular); break;
        case HuntRewardType::PinataFree: OpenPinata(PinataType::Free); break;
        case HuntRewardType::PinataRare: OpenPinata(PinataType::Premium); break;
        case HuntRewardType::GiftBoxStandard:
            if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->DisplayGiftBoxMenu();
            break;
        case HuntRewardType::GiftBoxMega:
            if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->DisplayMegaGiftBoxMenu();
            break;
        case HuntRewardType::None: break;
    }
    return true;
}

Vector3 WeeklyHuntData::MarkerPosition(float progress, bool& mirrored) {
    // The marker swings between x -25 and 25 while it climbs 166 per node: progress 0 gives (-25,
    // 0), 0.5 gives about (0, 83), and 1 gives (25, 166) mirrored.
    const float c = std::cos(std::numbers::pi_v<float> * progress);
    mirrored = c < 0.0f;
    return {-25.0f * c, 166.0f * progress, 0.0f};
}

void WeeklyHuntData::Refresh() {
    // The rollover comes first, so the reached bits and the progress below are worked out from the
    // current week's tokens.
    OnAwake();
    UpdateTokensEarned();
    const float progress = WeeklyProgress();
    if (RectTransform* marker = ladybirdRect.Get()) {
        bool mirrored = false;
        const Vector3 at = MarkerPosition(progress, mirrored);
        // The first node sits half a node above the content's bottom.
        marker->SetAnchoredPosition({at.x, at.y + ProgressTrackCards::NodeSpacing / 2.0f});
        // Mirrored with its label, so the label still reads the right way round.
        marker->transform().localScale = Vector3{mirrored ? -1.0f : 1.0f, 1.0f, 1.0f};
        if (Label* label = ladybirdText.Get()) label->transform().localScale = Vector3{mirrored ? -1.0f : 1.0f, 1.0f, 1.0f};
    }
    if (Label* label = ladybirdText.Get()) label->text = std::to_string(SaveData::LadybirdTokensThisWeek());
    if (Label* label = timerText.Get()) label->text = TimerText(TempData::cachedNow);
    if (PooledScrollRect* list = track.Get()) list->ManualUpdateOveride();
}

std::string WeeklyHuntData::TimerText(Clock::Instant now) {
    // Clamped at zero, so a week that has run out reads "0H 0M". With 18180 seconds left the text
    // is "5H 3M"; from 86400 seconds on, days and hours are shown.
    const long long left = std::max<long long>((SaveData::WeeklyChallengeEndDate() - now).count(), 0);
    if (left >= 86400) return EventData::DaysHoursText(std::chrono::seconds{left}, Localization::Culture().starts_with("fr"));
    return std::to_string(left / 3600) + "H " + std::to_string(left % 3600 / 60) + "M";
}
