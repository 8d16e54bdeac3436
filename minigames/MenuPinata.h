#pragma once
#include "frontend/IMenu.h"

// The pinata vault.
class MenuPinata : public IMenu {
public:
    // The vault wants the player's attention: a pinata can be opened or bought, or the free one is
    // ready. Until the vault's rules exist it never does.
    static bool ShowExclamationMark() { return false; }
};
