#pragma once
#include <string>

#include "frontend/IMenu.h"

// The run-end screen.
class MenuDeath : public IMenu {
public:
    // Gift-box screens are stacked above it by the post-run sequence.
    bool fromGiftBox = false;

    // Lets the back key work again.
    void Show() override;
    // Reloads its model of the current pet.
    void CreateCharacterModels() {}
    // The finished run as the screen shows it: distance, score, coins, and the best run so far.
    std::string Tally() const;
};
