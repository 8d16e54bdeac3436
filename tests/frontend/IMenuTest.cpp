/*
 * Checks what showing and hiding a menu does beyond its main panel: the second panel, the camera,
 * navigation, the event system and the advert banner. The tests go through the manager's Display
 * calls or a menu's own Show and Hide, then read the changed state or the captured log.
 */
#include "tests/frontend/MenuWorld.h"

#include "petcare/MenuPetCare.h"
#include "screens/MenuOptions.h"
#include "screens/MenuPlay.h"
#include "services/AdsUtility.h"

namespace {
class IMenuTest : public MenuWorld {
protected:
    void SetUp() override { Start(); }
};
}  // namespace

TEST_F(IMenuTest, ShowAndHideTouchTheSecondPanelOnlyWhenSet) {
    MenuOptions& options = *M().menuSettings.Get();
    options.Show();
    EXPECT_TRUE(options.IsPanelShowing());
    options.Hide();
    EXPECT_FALSE(options.IsPanelShowing());
    GameObject* second = GameObject::Create("Second", &options.gameObject());
    second->SetActive(false);
    // Unset during the first Show and Hide, so those two calls cover a menu without a second
    // panel.
    options.Panel2 = second;
    options.Show();
    EXPECT_TRUE(second->activeSelf());
    options.Hide();
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(IMenuTest, CameraFollowsThePanelsActiveAfterTheShow) {
    struct Case {
        bool houseVisible;
        const char* show;
        const char* camera;
    };
    // A visible house wins over the menu shown; with it hidden, the pop-up gets the lite camera
    // and play the main one.
    for (Case c : {Case{true, "pop-up", "camera pet care"}, Case{false, "pop-up", "camera lite"},
                   Case{false, "play", "camera main"}}) {
        M().menuPetCare->Panel->SetActive(c.houseVisible);
        LogCapture log;
        if (std::string(c.show) == "play") {
            M().menuPlay->Show();
        } else {
            M().DisplayGiftBoxPopUp();
        }
        EXPECT_TRUE(log.Contains(std::string("menu links: ") + c.camera)) << c.show << c.houseVisible;
        M().menuPlay->Hide();
        M().DisplayMainMenu();
    }
}

TEST_F(IMenuTest, ShowReleasesNavigationAndSwitchesTheEventSystemOn) {
    // Both start in the opposite state, so the checks below pass only if the show changes them.
    M().canNavigate = false;
    M().EventSystem->SetActive(false);
    M().DisplaySettingsMenu();
    EXPECT_TRUE(M().canNavigate);
    EXPECT_TRUE(M().EventSystem->activeSelf());
    EXPECT_EQ(Bar().menu.Get(), M().menuSettings.Get());
}

TEST_F(IMenuTest, BannerPositionFollowsTheMenuShown) {
    auto* ads = GameObject::Create("Ads")->AddComponent<AdsUtility>();
    M().menuSettings->displayBannerTop = true;
    M().DisplaySettingsMenu();
    EXPECT_TRUE(ads->isBannerTop);
    M().PopMenu(true);
    EXPECT_FALSE(ads->isBannerTop);
}
