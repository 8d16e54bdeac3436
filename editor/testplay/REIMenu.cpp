/*
 * Shows and hides a screen's panels and writes its settings into the top bar. References to the
 * panels, the bar and the menu manager are looked up on each call, and an empty one skips just its
 * own step.
 */
#include "editor/testplay/REIMenu.h"

#include "core/KVDebug.h"
#include "editor/testplay/REMenuTopBar.h"
#include "editor/testplay/RENMenuManager.h"

void REIMenu::Show() {
    if (GameObject* panel = Panel.Get()) panel->SetActive(true);
    if (RENMenuManager* menus = RENMenuManager::Manager.Get()) menus->ShowMainCamera();
    if (GameObject* second = Panel2.Get()) second->SetActive(true);
    if (REMenuTopBar* bar = topBar.Get()) {
        bar->SetShouldShow(showTopBar, showBarBackPanel, false);
        bar->SetTitleText(title);
        bar->SetMenu(this);
        if (Button* close = bar->closeButton.Get()) close->gameObject().SetActive(true);
    }
}

void REIMenu::ResetTopBar() {
    REMenuTopBar* bar = topBar.Get();
    if (!bar) return;
    // Unlike Show, this passes false for the back panel whatever showBarBackPanel holds, and it
    // leaves the panels, the camera and the close button alone.
    bar->SetShouldShow(showTopBar, false, false);
    bar->SetTitleText(title);
    bar->SetMenu(this);
}

void REIMenu::EventClick() { KVDebug::Log("EVENT CLICKED"); }

void REIMenu::GemClick() { KVDebug::Log("GEM CLICKED"); }

void REIMenu::Hide() {
    if (GameObject* panel = Panel.Get()) panel->SetActive(false);
    if (GameObject* second = Panel2.Get()) second->SetActive(false);
}

void REIMenu::OnBackButtonPressed() {
    if (RENMenuManager* menus = RENMenuManager::Manager.Get()) menus->PopMenu(true);
}

bool REIMenu::IsPanelShowing() const {
    const GameObject* panel = Panel.Get();
    // A screen whose Panel is empty or destroyed counts as not showing.
    return panel && panel->activeSelf();
}

const std::string& REIMenu::MenuName() const { return gameObject().GetName(); }
