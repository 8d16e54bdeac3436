/*
 * Forwards what the run reports to the current RENMenuManager, which updates the display or
 * changes screens. It keeps no state of its own, and without a manager the calls do nothing and
 * RunDisplayShowing answers false.
 */
#include "editor/testplay/RETestPlayRunHost.h"

#include "editor/testplay/REMenuPlay.h"
#include "editor/testplay/RENMenuManager.h"

namespace {
// Looked up at each call, so the host follows the manager of the current scene.
RENMenuManager* Menus() { return RENMenuManager::Manager.Get(); }
}  // namespace

void RETestPlayRunHost::CoinsChanged() {
    if (RENMenuManager* m = Menus()) m->UpdateCoinDisplay();
}

void RETestPlayRunHost::MultiplierChanged() {
    if (RENMenuManager* m = Menus()) m->UpdateMultiplyerDisplay();
}

void RETestPlayRunHost::GemPickedUp() {
    if (RENMenuManager* m = Menus())
        if (REMenuPlay* play = m->reMenuPlay.Get()) play->ShowGemPopUp();
}

bool RETestPlayRunHost::RunDisplayShowing() const {
    const RENMenuManager* m = Menus();
    return m && m->RunDisplayShowing();
}

void RETestPlayRunHost::StartConsumablesOver() {
    if (RENMenuManager* m = Menus()) m->OnHideStartingConsumables();
}

void RETestPlayRunHost::OfferRevive() {
    if (RENMenuManager* m = Menus()) m->OpenResurrectionMenu();
}

void RETestPlayRunHost::RunEnded() {
    if (RENMenuManager* m = Menus()) m->OnDeathMenuShow();
}

void RETestPlayRunHost::LeaveRun() {
    RENMenuManager* m = Menus();
    if (!m) return;
    // The run ends and the state returns to the main menu before the stack is cleared and the
    // title shows.
    m->EndGame();
    m->ClearToMainMenu();
}
