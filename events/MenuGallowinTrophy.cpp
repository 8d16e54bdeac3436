/*
 * Shows the trophy cabinet, lets the player move between the show levels and starts a run of the
 * shown one. Show begins AnimatedShow, which brings in the camera and then fills and opens the
 * panel; ChangeVisibleTrophy glides to a neighbour and refills it. Both keep animating on while
 * they run, and the buttons and the back key do nothing until it is off. SetUpGallowinLevel hands
 * the chosen course to the run, and SendToGallowinEOL takes over when the run ends.
 */
#include "events/MenuGallowinTrophy.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Outline.h"
#include "engine/Slider.h"
#include "engine/VirtualCamera.h"
#include "events/GallowinMenuParts.h"
#include "events/GallowinNeed.h"
#include "events/TrophyCabinet.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "runner/CsDashmere.h"
#include "services/AnalyticsEvents.h"
#include "services/FirebaseManager.h"
#include "services/LoadingIndicator.h"

namespace {

using GallowinMenuParts::OnClick;
using GallowinMenuParts::SetActive;

// Width of the trophies' outlines while the cabinet shows (sparkles hidden) and in the house.
constexpr float CabinetOutlineWidth = 10.0f;
constexpr float HouseOutlineWidth = 2.0f;

void LogButton(const char* clicked) {
    if (FirebaseManager* analytics = FirebaseManager::FirebaseInstance())
        analytics->LogEvent(std::string(AnalyticsEvents::GallowinButtons), "Clicked", clicked);
}

}  // namespace

MenuGallowinTrophy::~MenuGallowinTrophy() {
    if (connected)
        if (LoadingIndicator* ads = LoadingIndicator::instance.Get()) ads->RewardedAdComplete.Disconnect(adConnection);
}

// Must take effect just once: a second pass would move the camera again and connect each handler
// twice.
void MenuGallowinTrophy::SetUp() {
    if (connected) return;
    connected = true;
    if (VirtualCamera* camera = trophyCamera.Get()) {
        Transform& t = camera->transform();
        // Moves the camera back along its own view by what the multiplier lacks to 1: 0.8 moves it
        // back 0.2 units, and a value above 1 moves it forward.
        t.SetPosition(t.GetPosition() - t.Forward() * (1.0f - TempData::screenSizeMultiplier));
    }
    Ref<MenuGallowinTrophy> self(this);
    OnClick(btnMoveUp, [self] {
        if (self && self->ShownLevel() > 0 && !self->animating) self->StartRoutine(self->ChangeVisibleTrophy(true));
    });
    OnClick(btnMoveDown, [self] {
        // Levels count from 0, so 3 is the last one with another level below it.
        if (self && self->ShownLevel() <= 3 && !self->animating) self->StartRoutine(self->ChangeVisibleTrophy(false));
    });
    auto go = [self] {
        if (self && !self->animating) self->SetUpGallowinLevel();
    };
    OnClick(btnGo, go);
    OnClick(btnGoTrophy, go);
    OnClick(btnGoAd, [self] {
        if (self && !self->animating) LoadingIndicator::Show(RewardedVideoType::GallowinSkipRewarded);
    });
    if (LoadingIndicator* ads = LoadingIndicator::instance.Get())
        adConnection = ads->RewardedAdComplete.Connect([self](RewardedVideoType type) {
            if (self) self->OnAdComplete(type);
        });
}

bool MenuGallowinTrophy::CanRun() {
    return CanRunWith(SaveData::HasRunGallowinToday(), RemoteConfigData::GallowinOnceADay(), TempData::HasPlayPassOrSub);
}

// The index can come from outside, as from the cabinet's highlighted trophy, and is used to read
// fixed arrays; the clamp keeps it inside them.
int MenuGallowinTrophy::ShownLevel() const { return std::clamp(currentVisibleTrophy, 0, GallowinNeed::LevelCount - 1); }

float MenuGallowinTrophy::CameraHeight() const {
    const VirtualCamera* camera = trophyCamera.Get();
    return camera ? camera->transform().GetPosition().y : 0.0f;
}

void MenuGallowinTrophy::SetCameraHeight(float height) {
    if (VirtualCamera* camera = trophyCamera.Get()) {
        Vector3 at = camera->transform().GetPosition();
        at.y = height;
        camera->transform().SetPosition(at);
    }
}

// Does not open the panel itself: AnimatedShow does that after the camera's travel time.
void MenuGallowinTrophy::Show() {
    LogButton("TrophyCabinet");
    // The cabinet drops in and opens while the camera takes it in.
    if (GallowinNeed* need = gallowinNeed.Get())
        if (Animator* cabinet = need->GetComponent<Animator>()) cabinet->SetTrigger(TrophyCabinet::LandTrigger);
    StartRoutine(AnimatedShow());
}

// Opens the menu over 1.7 seconds and a frame, beginning at the trophy the cabinet highlights.
Routine MenuGallowinTrophy::AnimatedShow() {
    Ref<MenuGallowinTrophy> self(this);
    animating = true;
    SetActive(lockedBackgroundOverlay, false);
    currentVisibleTrophy = gallowinNeed ? gallowinNeed->highlightedTrophy : 0;
    // The height is set before the priority is raised, so the camera already aims at the right
    // trophy when it takes over.
    SetCameraHeight(trophyPositions[static_cast<std::size_t>(ShownLevel())]);
    if (VirtualCamera* camera = trophyCamera.Get()) camera->SetPriority(CameraPriority);
    co_await Seconds{1.0f};
    co_await Seconds{0.7f};
    // Nothing of the menu is touched between the two waits, so one test after both is enough.
    if (!self) co_return;
    NMenuManager* menus = NMenuManager::Manager.Get();
    if (MenuPetCare* house = menus ? menus->menuPetCare.Get() : nullptr) house->ResetUI();
    if (GallowinNeed* need = gallowinNeed.Get()) need->ChangeTrophiesOutline(CabinetOutlineWidth);
    // The texts and buttons are filled before the panel turns on, so the previous level's numbers
    // do not flash up.
    SetTrophyInfo();
    SetActive(Panel, true);
    ResetTopBar();
    if (menus) menus->canNavigate = true;
    co_await GameConstants::WaitTimers::waitForEndFrame;
    if (!self) co_return;
    animating = false;
}

// Undoes what AnimatedShow did to the camera's priority and the outlines.
void MenuGallowinTrophy::Hide() {
    IMenu::Hide();
    if (VirtualCamera* camera = trophyCamera.Get()) camera->SetPriority(-1);
    if (GallowinNeed* need = gallowinNeed.Get()) need->ChangeTrophiesOutline(HouseOutlineWidth);
}

void MenuGallowinTrophy::OnBackButtonPressed() {
    if (animating) return;
    IMenu::OnBackButtonPressed();
}

// Fills the panel for the shown level, and also sets the run's token target in TempData. The
// target is the level's last threshold: a best of 12 with a target of 20 reads "12/20" and fills
// 0.6 of the bar.
void MenuGallowinTrophy::SetTrophyInfo() {
    const int level = ShownLevel();
    const int target = GameConstants::GallowinConstants::gallowinThresholds[static_cast<std::size_t>(level)].back();
    const int best = GallowinNeed::BestScore(level);
    if (Label* title = titleText.Get()) title->text = gallowinNeed ? gallowinNeed->GetTrophyName(level) : std::string();
    TempData::maxGallowinTokens = target;
    if (Label* count = tokenCount.Get()) count->text = std::to_string(best) + "/" + std::to_string(target);
    // A best score above the target keeps its number in the text, but the bar stops at full.
    if (Slider* bar = tokenBarFill.Get()) bar->SetValue(std::min(1.0f, static_cast<float>(best) / static_cast<float>(target)));
    const bool canRun = CanRun();
    SetActive(unlockedPanel, canRun);
    SetActive(lockedPanel, !canRun);
    SetActive(lockedBackgroundOverlay, !canRun);
    SetActive(btnGoAd, !canRun);
    // With 2 levels unlocked the button shows at indices 0 and 1, so the player can reach index 2,
    // the next to win, but nothing beyond it. On the last level it stays hidden.
    SetActive(btnMoveDown, level < GallowinNeed::UnlockedLevels() && level < GallowinNeed::LevelCount - 1);
    SetActive(btnMoveUp, level > 0);
}

// Up means a lower index: from 2 it goes to 1. The new index is stored after the glide, so until
// then ShownLevel still names the old trophy, and the info is transparent meanwhile.
Routine MenuGallowinTrophy::ChangeVisibleTrophy(bool moveUp) {
    Ref<MenuGallowinTrophy> self(this);
    const int from = ShownLevel();
    const int target = std::clamp(moveUp ? from - 1 : from + 1, 0, GallowinNeed::LevelCount - 1);
    animating = true;
    CanvasGroup* info = trophyInfoPanel ? trophyInfoPanel->GetComponent<CanvasGroup>() : nullptr;
    if (info) info->alpha = 0.0f;
    const float start = trophyPositions[static_cast<std::size_t>(from)];
    const float end = trophyPositions[static_cast<std::size_t>(target)];
    float elapsed = 0.0f;
    while (elapsed < GlideSeconds) {
        elapsed += TempData::deltaTime;
        // The last frame usually overshoots the glide time; the clamp makes it end exactly at the
        // target's height.
        const float fraction = std::clamp(elapsed / GlideSeconds, 0.0f, 1.0f);
        SetCameraHeight(start + (end - start) * fraction);
        co_await GameConstants::WaitTimers::waitForEndFrame;
        if (!self) co_return;
    }
    currentVisibleTrophy = target;
    if (info) info->alpha = 1.0f;
    SetTrophyInfo();
    co_await GameConstants::WaitTimers::waitForEndFrame;
    if (!self) co_return;
    animating = false;
}

// Returns whether the run was set up. With a transition, animating stays on after a success so
// that the cabinet's buttons can't start a second run; SendToGallowinEOL turns it off again.
// Without one, the flag is cleared at once and the house's transition is not started.
bool MenuGallowinTrophy::SetUpGallowinLevel(bool transition) {
    const int level = ShownLevel();
    const std::string name = gallowinNeed ? gallowinNeed->GetSegmentName(level) : std::string();
    CsDashmere* controller = CsDashmere::Instance.Get();
    // The name is empty when there is no cabinet or it knows no course for this level.
    if (name.empty() || !controller) {
        Log::Warning("MenuGallowinTrophy: no course for show level " + std::to_string(level + 1));
        return false;
    }
    animating = true;
    TempData::currentGallowinSegmentName = name;
    TempData::currGallowinSeg = level;
    // The course name and level are stored first, so they are in place when the cells are spawned.
    // If that fails, the buttons are freed again.
    if (!controller->SpawnCupContestCells()) {
        animating = false;
        return false;
    }
    LogButton("StartRun");
    if (!transition) {
        animating = false;
        return true;
    }
    NMenuManager* menus = NMenuManager::Manager.Get();
    if (MenuPetCare* house = menus ? menus->menuPetCare.Get() : nullptr) house->StartRoutine(house->HouseTransitionToGame());
    return true;
}

void MenuGallowinTrophy::SendToGallowinEOL() {
    // Cleared before the cabinet is looked up, so the buttons work again even when it is missing.
    animating = false;
    if (GallowinNeed* need = gallowinNeed.Get()) need->EndGallowinRun();
    else Log::Warning("MenuGallowinTrophy: a show run ended without the cabinet");
}

// Changes the index alone; the camera and the panel stay as they are until something refreshes
// them. An unknown name leaves the current level.
bool MenuGallowinTrophy::ShowLevelNamed(const std::string& segment) {
    if (!gallowinNeed) return false;
    for (int level = 0; level < GallowinNeed::LevelCount; ++level)
        if (gallowinNeed->GetSegmentName(level) == segment) {
            currentVisibleTrophy = level;
            return true;
        }
    return false;
}

std::string MenuGallowinTrophy::GetTrophyName() const {
    return gallowinNeed ? gallowinNeed->GetTrophyName(ShownLevel()) : std::string();
}

void MenuGallowinTrophy::ResetTrophyAfterSpawn() {
    if (GallowinNeed* need = gallowinNeed.Get()) need->TrophyCheck();
}

void MenuGallowinTrophy::OnAdComplete(RewardedVideoType type) {
    // The end screen listens to the same event, and each of the two picks out its own advert
    // types.
    if (type != RewardedVideoType::GallowinSkipRewarded) return;
    SaveData::SetHasRunGallowinToday(false);
    // Open until the next run, also through the house's next set-up today.
    SaveData::SetPlayPassTimerSave(GallowinNeed::RunDateKey, TempData::MinDateTime());
    LogButton("TimeSkipAdvert");
    // Asks CanRun again, so the locked and unlocked panels follow the flag cleared above.
    SetTrophyInfo();
    if (GallowinNeed* need = gallowinNeed.Get()) need->TrophyCheck();
}
