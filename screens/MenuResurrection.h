#pragma once
#include "frontend/IMenu.h"

// The revive offer; its panel selects the run camera and blocks the focus-loss pause.
class MenuResurrection : public IMenu {
public:
    // The save-me answer: the pet revives and the in-run display shows again.
    void SaveMe();
    // Declining or closing: the offer goes and the run ends.
    void Decline();
    // The back key declines.
    void OnBackButtonPressed() override { Decline(); }
};
