#pragma once
#include "frontend/IMenu.h"

// The mega gift-box screen. The back key is off while it shows.
class MenuMegaGiftBox : public IMenu {
public:
    void Show() override;
};
