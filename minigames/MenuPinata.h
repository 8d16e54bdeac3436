#pragma once
#include "frontend/IMenu.h"

// The pinata vault.
class MenuPinata : public IMenu {
public:
    // Whether the house's pinata button carries its exclamation mark; none until the vault's rewards exist.
    static bool ShowExclamationMark() { return false; }
    // The regular pinata can be opened now; set by the vault's rules (and, until they exist, by scripts).
    bool canOpenRegularPinata = false;
};
