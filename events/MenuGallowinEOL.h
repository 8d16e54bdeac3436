#pragma once
#include "frontend/IMenu.h"

// The dog-show end screen. The back key is off while it shows.
class MenuGallowinEOL : public IMenu {
public:
    void Show() override;
};
