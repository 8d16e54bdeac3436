#pragma once
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Vector3.h"
#include "services/AdAdjuster.h"

class IMenu;

// The one currency bar (coins, event tokens, hammers, gems, close button, bottom bar) of the persistent
// scene. Which parts show is the TopBarFlag set of the menu shown last; the close button runs that
// menu's back operation. Main thread.
class MenuTopBarNew : public Component {
public:
    // What the bar shows: a bit set.
    enum TopBarFlag : int {
        ShouldHide = 0,
        ShowCoins = 1,
        ShowEvent = 2,
        ShowHammers = 4,
        ShowGems = 8,
        ShowPlusButtons = 16,
        ShowCloseButton = 32,
        ShowBottomBar = 64,
        ShowBackground = 128,
        PullForwardUI = 256,
    };

    static inline Ref<MenuTopBarNew> instance;
    static constexpr Vector3 upOffset{0.0f, 400.0f, 0.0f};
    static constexpr Vector3 downOffset{0.0f, -400.0f, 0.0f};
    // Canvas sort orders: behind the menus, pulled forward, over a pop-up.
    static constexpr int BehindSortOrder = -1;
    static constexpr int ForwardSortOrder = 10;
    static constexpr int PopUpSortOrder = 13;

    Ref<CanvasGroup> mainPanel, coinPanel, eventPanel, hammerPanel, gemPanel, headerPanel, bottomPanel;
    Ref<Image> background, eventIcon;
    Ref<Canvas> persistentCanvas;
    Ref<Image> closeButtonMask, closeButtonHand;
    Ref<Label> coinsText, eventText, hammerText, gemsText;
    Ref<Button> coinPlusButton, eventPlusButton, hammerPlusButton, gemsPlusButton, closeButton;
    int currentTopBarState = ShouldHide;
    // Set while a menu opened from one of the bar's panels shows; that menu clears it when it hides.
    bool hasPushedFromHeader = false;
    Ref<IMenu> menu;
    // On the bottom bar: keeps it above a bottom banner.
    Ref<AdAdjuster> adAdjuster;

    MenuTopBarNew();
    ~MenuTopBarNew() override;

    void SetShouldShow(int flags);
    // The saved amounts, "N0" (en-GB digit grouping).
    void UpdateCoinText();
    void UpdateGemText();
    void UpdateHammerText();
    void UpdateEventText();
    // Alpha 1 and raycasts blocked, or alpha 0 and raycasts passing; the group stays active.
    static void SetSpecificObject(CanvasGroup* group, bool show);
    // The pop-up menu's show: the clean-pet window trims the bar; always in front of the pop-up.
    void ShowForPopUp();
    // Slide the header in from upOffset and the bottom bar in from downOffset (show), or away by them,
    // returning to their resting places when done (hide). Seconds; each panel from its local position.
    void AnimatedShow(float duration, float delay);
    void AnimatedHide(float duration, float delay);
    void SetMenu(IMenu* owner);
    void CloseClick();
    // Darkens the screen around the close button over 1 s after 1.5 s, with the pointing hand.
    void NormalMaskCloseButton();

    // "ShowCoins|ShowGems|..." or "ShouldHide", for the transcript.
    static std::string FlagNames(int flags);

protected:
    // Binds the plus buttons and the close button.
    void Start() override;

private:
    Routine CloseButtonTutorial();
    void SlidePanels(float duration, float delay, bool resetOnFinish);
};
