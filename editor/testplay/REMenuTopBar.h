#pragma once
#include <string>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

class REIMenu;

// The test-play screens' top bar: the saved coins and gems, the serving screen's title and a close
// button that runs that screen's CloseClick. Main thread.
class REMenuTopBar : public Component {
public:
    Ref<GameObject> panel;
    // The bar's background: alpha 1 shows it, 0 hides it.
    Ref<Image> panelImage;
    Ref<Label> coinsText, gemsText, titleText;
    Ref<Button> closeButton;
    Ref<REIMenu> Menu;
    Vector3 startPos = Vector3::zero();

    // Records the panel's resting place and wires the close button; called once when the scene is built.
    void SetUp();
    // Back at startPos, the background shown or not, the panel activated when showTopBar (never
    // deactivated here); the plus buttons are not part of this bar.
    void SetShouldShow(bool showTopBar, bool showBarPanel, bool showPlusBtns);
    void SetTitleText(const std::string& text);
    void SetMenu(REIMenu* menu);

protected:
    void Update() override;

private:
    bool wired = false;
    // The amounts last written, so a steady frame rewrites nothing.
    int shownCoins = -1, shownGems = -1;
};
