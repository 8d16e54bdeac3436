#pragma once

// The mega gift-box screen. The back button is off while it shows.
class MenuMegaGiftBox {
public:
    bool canUseBackButton = true;
};
