#pragma once

class MenuStoreNew;

// The shop's scene objects under its panel: the list, the offer carousel, the packs, freebies,
// boosters and upgrades, laid out so that every row stays on the screen at any scroll position.
class ShopSceneBuilder {
public:
    static void Build(MenuStoreNew& shop);
};
