/*
 * Turns one bit set into the look of the shared currency bar. SetShouldShow is the central step:
 * it reloads the amounts from SaveData, stores the flags and derives panels, buttons, background
 * and canvas order from them. ShowForPopUp builds on it and then overrides the canvas order, so
 * the later of the two calls decides the layering. Start binds the buttons, whose clicks go to
 * NMenuManager or, for the close button, to the menu last given to SetMenu. The slides and the
 * close-button tutorial run over several frames on top of that state.
 */
#include "frontend/MenuTopBarNew.h"

#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "core/KVUtility.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/NumberText.h"
#include "events/EventData.h"
#include "frontend/IMenu.h"
#include "frontend/MenuLinks.h"
#include "frontend/MenuPopupManager.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPinata.h"

namespace {
void SetButtonActive(const Ref<Button>& button, bool value) {
    if (Button* b = button.Get()) b->gameObject().SetActive(value);
}
// The thousands are grouped, so an amount of 12500 reads "12,500".
void SetLabel(const Ref<Label>& label, int amount) {
    if (Label* l = label.Get()) l->text = NumberText::Format(static_cast<long long>(amount), "N0");
}
}  // namespace

MenuTopBarNew::MenuTopBarNew() { instance = this; }

MenuTopBarNew::~MenuTopBarNew() {
    // A newer bar may have taken over the static reference in its constructor; the test keeps this
    // one from clearing it.
    if (instance.Get() == this) instance.Reset();
}

void MenuTopBarNew::Start() {
    if (Button* b = coinPlusButton.Get()) {
        // The manager is looked up at the click, not at binding time, so a bar that starts before
        // the manager still works.
        b->onClick.Connect([] {
            if (NMenuManager* m = NMenuManager::Manager.Get()) m->DisplayPurchaseMenu(PurchaseType::Coins);
        });
    }
    if (Button* b = gemsPlusButton.Get()) {
        b->onClick.Connect([] {
            if (NMenuManager* m = NMenuManager::Manager.Get()) m->DisplayPurchaseMenu(PurchaseType::Gems);
        });
    }
    if (Button* b = eventPlusButton.Get()) {
        b->onClick.Connect([this] {
            // Set before the push, because PushMenu calls the menu's Show at once and that call
            // can then already see it.
            hasPushedFromHeader = true;
            if (NMenuManager* m = NMenuManager::Manager.Get()) m->DisplaySeasonalEvent();
        });
    }
    if (Button* b = hammerPlusButton.Get()) {
        b->onClick.Connect([this] {
            hasPushedFromHeader = true;
            if (NMenuManager* m = NMenuManager::Manager.Get()) m->PushMenu(m->menuPinata.Get(), true);
        });
    }
    if (Button* b = closeButton.Get()) b->onClick.Connect([this] { CloseClick(); });
}

void MenuTopBarNew::UpdateCoinText() { SetLabel(coinsText, SaveData::Coins()); }
void MenuTopBarNew::UpdateGemText() { SetLabel(gemsText, SaveData::Gems()); }
void MenuTopBarNew::UpdateHammerText() { SetLabel(hammerText, SaveData::Hammers()); }
void MenuTopBarNew::UpdateEventText() { SetLabel(eventText, SaveData::SeasonalEventTokensCollected()); }

void MenuTopBarNew::SetSpecificObject(CanvasGroup* group, bool show) {
    if (!group) return;
    group->alpha = show ? 1.0f : 0.0f;
    group->blocksRaycasts = show;
}

// The four amounts are refreshed even when the flags hide the bar. With flags 9 (ShowCoins and
// ShowGems) the coin and gem panels show, and the event, hammer and bottom panels hide.
void MenuTopBarNew::SetShouldShow(int flags) {
    UpdateGemText();
    UpdateHammerText();
    UpdateCoinText();
    UpdateEventText();
    // Holds the flags as requested, not what came of them: ShowEvent stays in here even when the
    // hammer counter stands in for it.
    currentTopBarState = flags;
    EventData* events = EventData::Instance.Get();
    // A missing EventData counts as no running event, so ShowEvent then brings up the hammers.
    const bool eventRunning = events && events->EventActiveOrSpend();
    // Any set bit shows the main panel, even PullForwardUI alone, since ShouldHide is the value 0
    // and not a bit of its own.
    SetSpecificObject(mainPanel.Get(), flags != ShouldHide);
    SetSpecificObject(coinPanel.Get(), (flags & ShowCoins) != 0);
    SetSpecificObject(eventPanel.Get(), (flags & ShowEvent) && eventRunning);
    if ((flags & ShowEvent) && events) events->SetEventIcon(eventIcon.Get());
    // Without a running event the hammer counter takes the event counter's place.
    SetSpecificObject(hammerPanel.Get(), (flags & ShowHammers) || ((flags & ShowEvent) && !eventRunning));
    SetSpecificObject(gemPanel.Get(), (flags & ShowGems) != 0);
    SetSpecificObject(bottomPanel.Get(), (flags & ShowBottomBar) != 0);
    // The flag is a request: the plus buttons also need the petting tutorial completed and
    // showNoIAPs off. All four follow this one result.
    const bool plus = SaveData::CompletedPettingTutorial() && !TempData::showNoIAPs && (flags & ShowPlusButtons);
    for (const Ref<Button>* b : {&coinPlusButton, &eventPlusButton, &hammerPlusButton, &gemsPlusButton}) SetButtonActive(*b, plus);
    SetButtonActive(closeButton, (flags & ShowCloseButton) != 0);
    // Only the alpha changes; the background image stays enabled.
    if (Image* bg = background.Get()) bg->color = Color(1.0f, 1.0f, 1.0f, (flags & ShowBackground) ? 1.0f : 0.0f);
    // Replaces whatever order was set before, including the one from ShowForPopUp.
    if (Canvas* c = persistentCanvas.Get()) c->sortingOrder = (flags & PullForwardUI) ? ForwardSortOrder : BehindSortOrder;
    if (AdAdjuster* adjuster = adAdjuster.Get()) adjuster->ResetPos();
}

void MenuTopBarNew::ShowForPopUp() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    MenuPopupManager* popup = manager ? manager->menuPopUpManager.Get() : nullptr;
    if (popup && popup->currentPopUpType == PopupType::CleanPet) SetShouldShow(ShowCloseButton | ShowBottomBar);
    // Has to come after SetShouldShow: the clean-pet flags lack PullForwardUI, so that call leaves
    // the order at -1, behind the menus.
    if (Canvas* c = persistentCanvas.Get()) c->sortingOrder = PopUpSortOrder;
}

void MenuTopBarNew::AnimatedShow(float duration, float delay) { SlidePanels(duration, delay, false); }

void MenuTopBarNew::AnimatedHide(float duration, float delay) { SlidePanels(duration, delay, true); }

// Show and hide use the same offsets and differ only in resetOnFinish. The header moves by 400
// units upwards, the bottom bar by 400 downwards, each measured from its local position at the
// call; a missing panel is skipped and the other still slides.
void MenuTopBarNew::SlidePanels(float duration, float delay, bool resetOnFinish) {
    for (auto [panel, offset] : {std::pair{headerPanel.Get(), upOffset}, std::pair{bottomPanel.Get(), downOffset}}) {
        if (!panel) continue;
        GameObject* object = &panel->gameObject();
        KVUtility::TweenPositionEaseInOutWithOffset(object, duration, object->GetTransform().localPosition, offset, delay,
                                                    resetOnFinish, nullptr);
    }
}

void MenuTopBarNew::SetMenu(IMenu* owner) { menu = owner; }

// Runs the owner's back operation first, then closes the scene as well if it is one of the two
// minigame scenes. Without an owner the scene part still works.
void MenuTopBarNew::CloseClick() {
    if (IMenu* owner = menu.Get()) owner->OnBackButtonPressed();
    SceneEnums scene = GameLoadingScreen::loadedScene;
    if (scene == SceneEnums::FruitCutting || scene == SceneEnums::RhythmScene) MenuLinks::CloseMinigameScene(scene);
    // Ends the tutorial display. A fade still running in CloseButtonTutorial only changes the
    // mask's colour and does not enable it again.
    if (Image* mask = closeButtonMask.Get()) mask->SetEnabled(false);
    if (Image* hand = closeButtonHand.Get()) hand->SetEnabled(false);
}

void MenuTopBarNew::NormalMaskCloseButton() {
    // An inactive or disabled bar ignores the request; it is not kept for later.
    if (IsActiveAndEnabled()) StartRoutine(CloseButtonTutorial());
}

Routine MenuTopBarNew::CloseButtonTutorial() {
    // The mask is enabled fully transparent, so nothing darkens during the wait that follows.
    if (Image* mask = closeButtonMask.Get()) {
        mask->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
        mask->SetEnabled(true);
    }
    if (Image* hand = closeButtonHand.Get()) hand->SetEnabled(true);
    // Shows the button whatever the current flags say; the next SetShouldShow decides about it
    // again.
    SetButtonActive(closeButton, true);
    co_await GameConstants::WaitTimers::waitForOnePointFive;
    float t = 0.0f;
    while (t < 1.0f) {
        t += TempData::deltaTime;
        // Clamping t keeps the last step from overshooting: 0.98 plus a frame of 0.05 gives 1.03,
        // drawn as alpha 0.8. The mask is fetched anew in each frame because the routine is
        // suspended between them.
        if (Image* mask = closeButtonMask.Get()) mask->color = Color(0.0f, 0.0f, 0.0f, 0.8f * std::min(t, 1.0f));
        co_await NextFrame();
    }
}

// Joins the names in ascending bit order, so 9 gives "ShowCoins|ShowGems". A bit outside the table
// adds nothing; 512 alone gives an empty string. Zero is handled first because no bit test could
// match it.
std::string MenuTopBarNew::FlagNames(int flags) {
    if (flags == ShouldHide) return "ShouldHide";
    static constexpr std::pair<int, const char*> names[] = {
        {ShowCoins, "ShowCoins"},         {ShowEvent, "ShowEvent"},         {ShowHammers, "ShowHammers"},
        {ShowGems, "ShowGems"},           {ShowPlusButtons, "ShowPlusButtons"}, {ShowCloseButton, "ShowCloseButton"},
        {ShowBottomBar, "ShowBottomBar"}, {ShowBackground, "ShowBackground"}, {PullForwardUI, "PullForwardUI"},
    };
    std::string out;
    for (auto [bit, name] : names) {
        if (flags & bit) out += (out.empty() ? "" : "|") + std::string(name);
    }
    return out;
}
