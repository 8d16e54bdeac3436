/*
 * Keeps the coin and gem labels in step with the save and passes the close button on to whichever
 * screen SetMenu named last. SetUp must run before SetShouldShow, which puts the panel back at the
 * position recorded there.
 */
#include "editor/testplay/REMenuTopBar.h"

#include <string>

#include "core/SaveData.h"
#include "editor/testplay/REIMenu.h"

void REMenuTopBar::SetUp() {
    if (wired) return;
    wired = true;
    if (GameObject* bar = panel.Get()) startPos = bar->GetTransform().localPosition;
    Ref<REMenuTopBar> self(this);
    // Menu is read at the click, not when wiring, so one connection serves each screen in turn.
    if (Button* close = closeButton.Get()) close->onClick.Connect([self] {
        if (self && self->Menu) self->Menu->CloseClick();
    });
}

void REMenuTopBar::SetShouldShow(bool showTopBar, bool showBarPanel, bool /*showPlusBtns*/) {
    GameObject* bar = panel.Get();
    if (!bar) return;
    bar->GetTransform().localPosition = startPos;
    if (Image* image = panelImage.Get()) image->color = Color(1.0f, 1.0f, 1.0f, showBarPanel ? 1.0f : 0.0f);
    if (showTopBar) bar->SetActive(true);
}

void REMenuTopBar::SetTitleText(const std::string& text) {
    if (Label* label = titleText.Get()) label->text = text;
}

void REMenuTopBar::SetMenu(REIMenu* menu) { Menu = menu; }

void REMenuTopBar::Update() {
    const int coins = SaveData::Coins();
    const int gems = SaveData::Gems();
    // The shown amounts start at -1, so a balance of 0 is still written on the first frame.
    if (coins != shownCoins)
        if (Label* label = coinsText.Get()) label->text = std::to_string(coins);
    if (gems != shownGems)
        if (Label* label = gemsText.Get()) label->text = std::to_string(gems);
    shownCoins = coins;
    shownGems = gems;
}
