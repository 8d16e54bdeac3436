#pragma once

class MenuGiftBox;
class MenuMegaGiftBox;

// The scene data of the two gift-box screens under their panels: the box with its animator, the
// buttons, texts, reward holders and display templates. Layout in screen points (1080 x 1920).
class GiftBoxSceneBuilder {
public:
    static void Build(MenuGiftBox& giftBox, MenuMegaGiftBox& megaBox);
};
