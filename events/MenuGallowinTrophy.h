#pragma once
#include <array>
#include <string>

#include "engine/Object.h"
#include "frontend/IMenu.h"
#include "services/RewardedVideoType.h"

class GallowinNeed;
class Label;
class Slider;
class VirtualCamera;

// The dog-show trophy cabinet: a camera glides between the five levels' trophies; the panel shows
// the level's cup, best tokens and target, and starts a run, or offers the advert that skips the
// once-a-day wait. Main thread.
class MenuGallowinTrophy : public IMenu {
public:
    static constexpr int CameraPriority = 12;
    static constexpr float GlideSeconds = 0.5f;

    Ref<GallowinNeed> gallowinNeed;
    Ref<VirtualCamera> trophyCamera;
    Ref<GameObject> btnMoveUp, btnMoveDown, btnGo, btnGoAd, btnGoTrophy;
    Ref<GameObject> lockedPanel, unlockedPanel, lockedBackgroundOverlay, trophyInfoPanel;
    Ref<Label> titleText, tokenCount;
    Ref<Slider> tokenBarFill;
    // The camera's height in front of each level's trophy.
    std::array<float, 5> trophyPositions{};
    int currentVisibleTrophy = 0;
    bool animating = false;

    // Connects the buttons and the advert listener; called once when "Main" is built.
    void SetUp();
    ~MenuGallowinTrophy() override;

    void Show() override;
    void Hide() override;
    void OnBackButtonPressed() override;

    // A run may start now: not yet run today, the daily limit off, or a pass or subscription.
    static bool CanRun();
    static bool CanRunWith(bool ranToday, bool onceADay, bool pass) { return !ranToday || !onceADay || pass; }

    // Ends the show run: the cabinet's rules and the end screen.
    void SendToGallowinEOL();
    std::string GetTrophyName() const;
    // Starts a run of the shown level: its course, then (unless the caller starts the run itself) the
    // house's transition into the game. False (logged) when the level has no course.
    bool SetUpGallowinLevel(bool transition = true);
    // Shows the level whose course has that name; false when no level has it.
    bool ShowLevelNamed(const std::string& segment);
    void ResetTrophyAfterSpawn();
    void SetTrophyInfo();
    Routine ChangeVisibleTrophy(bool moveUp);
    Routine AnimatedShow();
    void OnAdComplete(RewardedVideoType type);

    // The shown level, clamped to the cabinet.
    int ShownLevel() const;
    float CameraHeight() const;

private:
    void SetCameraHeight(float height);
    std::uint64_t adConnection = 0;
    bool connected = false;
};
