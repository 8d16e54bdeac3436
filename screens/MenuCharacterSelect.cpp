#include "screens/MenuCharacterSelect.h"

#include "core/TempData.h"

void MenuCharacterSelect::Show() {
    IMenu::Show();
    TempData::gameState = GameState::MainMenu;
}
