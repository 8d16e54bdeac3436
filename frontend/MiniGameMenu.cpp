/*
 * Shows and hides a minigame screen by switching its panel object.
 */
#include "frontend/MiniGameMenu.h"

void MiniGameMenu::Show() {
    if (GameObject* panel = Panel.Get()) panel->SetActive(true);
}

void MiniGameMenu::Hide() {
    if (GameObject* panel = Panel.Get()) panel->SetActive(false);
}
