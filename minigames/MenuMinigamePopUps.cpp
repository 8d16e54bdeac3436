/*
 * Draws one minigame at random each time the pop-up is shown and fills in its pictures and texts.
 * The draw is kept in currentType, which TryNowOnClick later uses to start the matching activity
 * in the house. Both buttons first take the pop-up off the menu stack.
 */
#include "minigames/MenuMinigamePopUps.h"

#include "engine/Localization.h"
#include "engine/Random.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

void MenuMinigamePopUps::Start() {
    IMenu::Start();
    if (Button* close = closeButton.Get())
        close->onClick.Connect([this, life = LifeToken()] {
            if (*life) OnBackButtonPressed();
        });
    if (Button* tryNow = tryNowButton.Get())
        tryNow->onClick.Connect([this, life = LifeToken()] {
            if (*life) TryNowOnClick();
        });
}

void MenuMinigamePopUps::Show() {
    IMenu::Show();
    currentType = static_cast<MinigameType>(Random::Range(0, MinigameTypeCount));
    // One index serves all four arrays, so their entries must stay in the order of MinigameType's
    // values.
    const auto index = static_cast<std::size_t>(currentType);
    if (Image* title = titleImage.Get()) title->sprite = titleSprites[index];
    if (Image* background = backgroundImage.Get()) background->sprite = backgroundSprites[index];
    if (Label* title = titleText.Get()) title->text = Localization::Get(titleKeys[index]);
    if (Label* line = descriptionText.Get()) line->text = Localization::Get(descriptionKeys[index]);
}

void MenuMinigamePopUps::OnBackButtonPressed() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (!manager) return;
    // It was pushed over the house without hiding it, so the house is not shown anew.
    manager->PopMenu(false);
    // The menu below is not shown anew, so it is asked to set its top bar again itself.
    if (IMenu* top = manager->Top()) top->ResetTopBar();
}

void MenuMinigamePopUps::TryNowOnClick() {
    // The pop-up is closed before the activity starts, so that whatever the house opens is not put
    // on top of it or popped in its place. Without a manager or a house, nothing is started.
    OnBackButtonPressed();
    NMenuManager* manager = NMenuManager::Manager.Get();
    MenuPetCare* house = manager ? manager->menuPetCare.Get() : nullptr;
    if (!house) return;
    switch (currentType) {
        case MinigameType::Photobooth: house->TriggerPetAction(PetCareActionType::Photobooth); break;
        case MinigameType::Rindcutter: house->TriggerPetAction(PetCareActionType::Game); break;
        case MinigameType::RhythmGame: house->TriggerPetAction(PetCareActionType::Rhythm); break;
    }
}
