#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/PurchaseType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "frontend/NotificationImage.h"

class IMenu;
class MenuDeath;
class MenuMissions;
class MenuOptions;
class MenuPause;
class MenuPlay;
class MenuResurrection;
class MenuGiftBox;
class MenuMegaGiftBox;
class MenuCharacterSelect;
class MenuPopupManager;
class CsDashmere;
class MenuPinata;
class MenuPinataMinigame;
class MenuSeasonalEvent;
class MenuPetCare;
class PortalTransitionOverlay;
class MenuDeveloperOptions;
class MenuPhotobooth;
class MenuGallowinTrophy;
class MenuGallowinEOL;
class MenuPetHealth;
class MenuDecorations;
class MenuStoreNew;
class MenuMinigamePopUps;

// The one menu manager of "Main": the stack of open screens, a reference to every menu, the back key,
// the idle interstitial advert and the adaptive render quality. The only place where menus are pushed,
// shown, hidden and popped. A menu occurs at most once on the stack; onMenuChange is raised after
// ShowMenu and again after every push and pop, so a push raises it twice. Main thread.
class NMenuManager : public Component {
public:
    static inline Ref<NMenuManager> Manager;

    NMenuManager();
    ~NMenuManager() override;

    // Bottom first; the last entry is the current screen.
    std::vector<Ref<IMenu>> MenuStack;
    std::vector<Ref<IMenu>> tempMenuList;

    // The run controller of "Main".
    Ref<CsDashmere> gRun;
    Ref<MenuDeath> menuDeath;
    Ref<MenuMissions> menuMissions;
    Ref<MenuOptions> menuSettings;
    Ref<MenuPause> menuPause;
    Ref<MenuPlay> menuPlay;
    Ref<MenuResurrection> menuResurrection;
    Ref<MenuGiftBox> menuGiftBox;
    Ref<MenuMegaGiftBox> menuMegaGiftBox;
    Ref<MenuCharacterSelect> menuCharacterSelect;
    Ref<MenuPopupManager> menuPopUpManager;
    Ref<MenuPinata> menuPinata;
    Ref<MenuPinataMinigame> menuPinataMinigame;
    Ref<MenuSeasonalEvent> menuSeasonalEvent;
    Ref<MenuPetCare> menuPetCare;
    Ref<PortalTransitionOverlay> portalOverlay;
    Ref<MenuDeveloperOptions> menuDeveloperOptions;
    Ref<MenuPhotobooth> menuPhotobooth;
    Ref<MenuGallowinTrophy> menuGallowinTrophy;
    Ref<MenuGallowinEOL> menuGallowinEOL;
    Ref<MenuPetHealth> menuPetHealth;
    Ref<MenuDecorations> menuDecorations;
    Ref<MenuStoreNew> menuStoreNew;
    Ref<MenuMinigamePopUps> menuMinigamePopUps;
    // The scene's pointer event system object, activated by every menu's Show.
    Ref<GameObject> EventSystem;

    bool canUseBackButton = true;
    // Taken by a navigation handler before an animated navigation; released by every IMenu::Show.
    bool canNavigate = true;
    Signal<> onMenuChange;

    // Adaptive render quality (seconds and frames per second).
    bool shouldCheckFPSToVeryHigh = false;
    bool shouldCheckFPSToHigh = false;
    bool shouldCheckFPSToLow = false;
    int frameCounter = 0;
    float timeCounter = 0.0f;
    float lastFramerate = 0.0f;
    float refreshTime = 15.0f;
    float preCheckWait = 7.0f;
    float preCheckTime = 0.0f;
    static constexpr float HighFramerate = 58.0f;  // strictly above
    static constexpr float LowFramerate = 45.0f;   // strictly below

    // Stack operations.
    void PushMenu(IMenu* menu, bool hidePrevious);
    void PopMenu(bool showNext);
    void ShowMenu(IMenu* menu);
    void PopMenuOnly(IMenu* menu);
    void ClearToMainMenu();
    void DisplayMainMenu() { ClearToMainMenu(); }
    void SetStackToMainMenu();
    void PushMainMenu();
    void PushGiftBoxMenu(bool show);
    void PushMegaGiftBoxMenu(bool show);
    bool CheckStackNotNull() const { return !MenuStack.empty(); }
    void ResumeGame(bool unused = false);
    // The current screen, or null.
    IMenu* Top() const;

    // Named screen changes.
    void DisplayPauseMenu();
    void DisplaySettingsMenu();
    void DisplayGiftBoxMenu();
    void DisplayMegaGiftBoxMenu();
    void DisplayPinataMenu();
    void DisplayPinataMinigame();
    void DisplayCharSelectPrototype();
    void DisplayMissionsMenu();
    void OpenResurrectionMenu();
    void DisplayPlayMenu();
    void DisplaySeasonalEvent();
    void DisplayPurchaseMenu(PurchaseType section);
    void DisplayMinigamePopUp();
    void DisplayGiftBoxPopUp();
    void DisplayPetClaimPopUp();
    void DisplayCleanPetPopUp();
    void DisplayEoLCyclePopUp();
    void DisplayNotEnoughCurrencyMenu(int amountNeeded, PurchaseType currency);
    void DisplayAdsNotLoaded();
    void DisplayLevelEndMenu();
    void OnDeathMenuShow();
    void ShowPortalTransisition();
    void HidePortalTransistion();
    void DisplayMoreCoinsMenu() {}
    void CheckRepeatingTopBar() {}
    void OnResurrectionUsed() {}

    // Forwards to the in-run display.
    void UpdateCoinDisplay();
    void UpdateMultiplyerDisplay();
    void SendPinataNotification();
    void OnDeathOccurred();
    void OnHideStartingConsumables();
    void OnHideStartingChallenge();
    void SetPlayResumeCountdown();

    // Notification banner.
    void SendNotification(const std::string& titleKey, const std::string& messageKey, NotificationImage image,
                          const std::string& rewardText);
    void SendLetterNotification();

    // Run hooks.
    void PlayGame();
    void EndGame(bool unused = false);

    // The run-points pet table entry for SaveData::CurrentPointsPetIndex; -1 when the table is empty or
    // the index lies outside it (every points pet claimed): there is no points pet then.
    static int PointsNeededForCurrentPet();

    // Adaptive quality.
    void ChangeQualitySettings(const std::string& levelName);
    void SetUpQuality();
    void QualityStep(float dt);

    // Focus rule: pauses a playing run when the application loses focus.
    void OnApplicationFocus(bool focused);

    // Counts `seconds` of run-time frame delta, not counting paused frames, then calls onComplete; ends
    // without calling it in the first frame that is neither playing nor paused. The object and the two
    // alphas are not used.
    Routine TweenAlpha(GameObject* object, float startAlpha, float endAlpha, float seconds, std::function<void()> onComplete);

    // The interstitial shown after the idle time on the house or the pet selection.
    Routine ShowInterstitial();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RemoveFromStack(IMenu* menu);
    SignalConnection focusConnection = 0;
    bool focusConnected = false;
};
