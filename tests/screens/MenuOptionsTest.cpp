/*
 * Plays the settings screen and what hangs from it: the grow-in and back key, the status line, the
 * sound switches, the developer panel, the run overlay and the sign-in button. Most tests start
 * the menu, call Open() to bring the screen up and wait out its animation, then press controls and
 * read back labels, active flags and the static game state. The sign-in tests delay the start,
 * because the games service's answers have to be scripted before the service is made and the
 * screen opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Label.h"
#include "engine/Toggle.h"
#include "frontend/GameAudioController.h"
#include "engine/AudioSource.h"
#include "runner/CsDashmere.h"
#include "runner/HXObstacle.h"
#include "runner/KVTile.h"
#include "runner/stCell.h"
#include "screens/MenuDeveloperOptions.h"
#include "screens/MenuOptions.h"
#include "screens/RunInfoPanel.h"
#include "services/KVGameServicesManager.h"
#include "platform/LocalGamesService.h"
#include "platform/ServicesProfile.h"
#include "tests/support/TestFolder.h"
#include "services/KVNativeUtilsManager.h"
#include "tests/frontend/MenuWorld.h"

namespace {
// Starts the menu but leaves the settings closed, so a test can look at the opening itself.
class MenuOptionsTest : public MenuWorld {
protected:
    void SetUp() override { Start(); }
    static MenuOptions& Settings() { return *M().menuSettings.Get(); }
    // An unbound button counts as not shown. activeSelf reads the button's own flag, so a hidden
    // parent makes no difference here.
    static bool Shown(const Ref<Button>& b) { return b && b->gameObject().activeSelf(); }
    // Sixty frames outlast the grow-in, during which the screen ignores the back key.
    void Open() {
        M().DisplaySettingsMenu();
        Frames(60);
    }
};

TEST_F(MenuOptionsTest, TheSignInButtonOrTheGamesScreensGrowInAndBackWaitsForIt) {
    M().DisplaySettingsMenu();
    // Two frames in, the grow-in is still under way, so the back press below must be dropped and
    // not remembered for later.
    Frames(2);
    EXPECT_TRUE(Settings().animating);
    Settings().OnBackButtonPressed();
    Frames(60);
    EXPECT_EQ(Stack(), "MenuPetCare > MenuOptions") << "the back key during the grow-in does nothing";
    EXPECT_FALSE(Settings().animating);
    // Read from the service and not assumed, so the test holds for either state: the sign-in
    // button and the two games buttons exclude each other.
    const bool signedIn = KVGameServicesManager::IsSignedIn() == GameServicesSignedIn::SignedIn;
    EXPECT_EQ(Shown(Settings().signInBtn), !signedIn);
    EXPECT_EQ(Shown(Settings().achievementsBtn), signedIn);
    EXPECT_EQ(Shown(Settings().leaderboardBtn), signedIn);
    EXPECT_TRUE(Shown(Settings().restoreBtn));
    EXPECT_EQ(Settings().restoreBtn->gameObject().GetTransform().localScale.x, 1.0f);
    Settings().OnBackButtonPressed();
    Frames(60);
    EXPECT_EQ(Stack(), "MenuPetCare");
    EXPECT_FALSE(Shown(Settings().restoreBtn));
    EXPECT_EQ(Settings().restoreBtn->gameObject().GetTransform().localScale.x, 1.0f) << "given its full scale back";
}

TEST_F(MenuOptionsTest, TheStatusLineOfANewPlayerAndOfAPassHolder) {
    Open();
    const std::string newPlayer = Settings().consentText->text;
    // rfind with position 0 can match only at the very start, so this is a prefix test; the age
    // that follows is left open.
    EXPECT_EQ(newPlayer.rfind("PpOrSub (False)  Age (", 0), 0u) << newPlayer;
    EXPECT_NE(newPlayer.find("ShowAds (Yes)"), std::string::npos) << newPlayer;
    // One flag changes both fields: the pass reads True and adverts turn to No. StatusLine()
    // builds the text on each call, so the screen need not be reopened.
    TempData::HasPlayPassOrSub = true;
    EXPECT_EQ(MenuOptions::StatusLine().rfind("PpOrSub (True)", 0), 0u);
    EXPECT_NE(MenuOptions::StatusLine().find("ShowAds (No)"), std::string::npos);
    EXPECT_EQ(Settings().versionText->text, std::string("Hoplark v") + std::string(Device::VersionText()) + "_Android");
}

// The presses themselves are played by the settings script, against the sound service.
TEST_F(MenuOptionsTest, TheSwitchesDrawTheMutedStates) {
    // Music and effects get opposite states so that a mix-up of the two sets would show. Index 0
    // is the audible side and index 1 the muted one; the side in force has text at alpha 1.0, the
    // other at 0.3.
    GameAudioController::musicMuted = false;
    GameAudioController::sfxMuted = true;
    Open();
    EXPECT_TRUE(Settings().onOffMusic[0]->activeSelf());
    EXPECT_FALSE(Settings().onOffMusic[1]->activeSelf());
    EXPECT_FLOAT_EQ(Settings().onOffTextMusic[0]->color.a, 1.0f);
    EXPECT_FLOAT_EQ(Settings().onOffTextMusic[1]->color.a, 0.3f);
    EXPECT_FALSE(Settings().onOffSFX[0]->activeSelf());
    EXPECT_TRUE(Settings().onOffSFX[1]->activeSelf());
    EXPECT_FLOAT_EQ(Settings().onOffTextSFX[0]->color.a, 0.3f);
    // The flag is static, and the next test requires the effects to start unmuted.
    GameAudioController::sfxMuted = false;
}

TEST_F(MenuOptionsTest, TheSoundSwitchSilencesTheCoursesObstacles) {
    // The controller may already exist from the menu's start; a second one is not made.
    if (!GameAudioController::Instance) GameObject::Instantiate(GameAudioController::ScenePrefab());
    ASSERT_TRUE(GameAudioController::Instance);
    // A course with one obstacle that carries an idle sound.
    auto* course = GameObject::Create("Course")->AddComponent<CsDashmere>();
    auto cell = std::make_shared<stCell>(Vector3{}, enCellDir::North, EnCellType::Run, nullptr);
    GameObject* model = GameObject::Create("Obstacle");
    // The source sits on a child of the obstacle's model, so the switch has to reach below the
    // model's root.
    AudioSource* sound = GameObject::Create("Sound", model)->AddComponent<AudioSource>();
    cell->obstacleList.push_back(std::make_shared<HXObstacle>(model, HXObstacleDefinition{}, cell));
    course->cells.push_back(cell);
    // Starting conditions: this course is the registered one, effects are on and the source is at
    // full volume. Without them the 0 and 1 read below would not prove that the presses did it.
    ASSERT_EQ(CsDashmere::Instance.Get(), course);
    ASSERT_FALSE(GameAudioController::sfxMuted);
    ASSERT_EQ(sound->volume, 1.0f);
    Open();
    Settings().sfxButton->Press();
    EXPECT_TRUE(GameAudioController::sfxMuted);
    EXPECT_EQ(sound->volume, 0.0f);
    Settings().sfxButton->Press();
    EXPECT_FALSE(GameAudioController::sfxMuted);
    EXPECT_EQ(sound->volume, 1.0f);
    course->cells.clear();
}

TEST_F(MenuOptionsTest, TheDeveloperButtonOpensThePanelOnlyInHouse) {
    Open();
    Settings().fpsButton->Press();
    // Compared with the build flag instead of a fixed value, so the same test covers in-house and
    // store builds.
    EXPECT_EQ(M().menuDeveloperOptions->IsPanelShowing(), KVNativeUtilsManager::IsInHouseDevBuild());
    EXPECT_EQ(Stack(), "MenuPetCare > MenuOptions") << "the panel is not pushed";
}

TEST_F(MenuOptionsTest, TheDeveloperPanelsControls) {
    if (!KVNativeUtilsManager::IsInHouseDevBuild()) GTEST_SKIP() << "the panel binds nothing in a store build";
    MenuDeveloperOptions& panel = *M().menuDeveloperOptions.Get();
    panel.Show();
    Frames(1);
    EXPECT_EQ(panel.optionSelect->options(), (std::vector<std::string>{"General", "Gameplay", "Tokens"}));
    // Setting the dropdown's value runs its change handler, which swaps the pages.
    panel.optionSelect->SetValue(0);
    EXPECT_TRUE(panel.options[0]->activeSelf());
    panel.ChangeOptionFromDropdown(0);
    EXPECT_TRUE(panel.options[0]->activeSelf()) << "the page already shown stays";
    panel.optionSelect->SetValue(1);
    EXPECT_FALSE(panel.options[0]->activeSelf());
    EXPECT_TRUE(panel.options[1]->activeSelf());

    panel.optionSelect->SetValue(0);  // a control presses only on the page shown
    SaveData::SetCoins(5);
    SaveData::SetGems(7);
    struct Case {
        Ref<Button>& button;
        int coins, gems;
    };
    GeneralOptions& g = panel.general;
    // The rows run in order and each builds on the one before. Coins go 5 + 1 = 6, then 106, then
    // 10106, then 0, with gems still at 7; gems then go 7 + 1 = 8, 108, 10108 and 0. Checking both
    // balances on every row catches a button that touches the wrong one.
    const Case cases[] = {{g.addCoins1, 6, 7},        {g.addCoins100, 106, 7}, {g.addCoins10000, 10106, 7}, {g.clearCoins, 0, 7},
                          {g.addGems1, 0, 8},         {g.addGems100, 0, 108},  {g.addGems10000, 0, 10108},  {g.clearGems, 0, 0}};
    for (const Case& c : cases) {
        c.button->Press();
        EXPECT_EQ(SaveData::Coins(), c.coins) << c.button->gameObject().GetName();
        EXPECT_EQ(SaveData::Gems(), c.gems) << c.button->gameObject().GetName();
    }
    g.unlockAllPets->Press();
    for (int pet = 0; pet < 25; ++pet) EXPECT_TRUE(SaveData::IsPetUnlocked(pet)) << pet;

    panel.optionSelect->SetValue(1);
    // Every change flips invincibility, so the flag follows the toggle only from both off.
    TempData::isInvincible = true;
    // The flag began at true against an off toggle, so it runs opposite: switching on gives false,
    // switching off gives true.
    panel.gameplay.godmodeToggle->SetIsOn(true);
    EXPECT_FALSE(TempData::isInvincible);
    panel.gameplay.godmodeToggle->SetIsOn(false);
    EXPECT_TRUE(TempData::isInvincible);
    // The run time is set to the exact constant the portals open at.
    panel.gameplay.skipPortall->Press();
    EXPECT_EQ(SaveData::TotalRunTime(), GameplayOption::PortalsOpenRunTime);

    panel.optionSelect->SetValue(2);
    // One ladybird press feeds two totals, the week's and the treasure hunt's, so both read 10.
    // Seasonal tokens have a count of their own.
    panel.tokens.addLadybirdTokens10->Press();
    panel.tokens.addSeasonalTokens100->Press();
    EXPECT_EQ(SaveData::LadybirdTokensThisWeek(), 10);
    EXPECT_EQ(SaveData::TotalTreasureHuntTokensCollected(), 10);
    EXPECT_EQ(SaveData::SeasonalEventTokensCollected(), 100);
    // The press closes the panel and stacks five separate gift box screens over the pet care
    // screen.
    panel.tokens.spawn5GiftBox->Press();
    Frames(60);
    EXPECT_FALSE(panel.IsPanelShowing());
    EXPECT_EQ(Stack(), "MenuPetCare > MenuGiftBox > MenuGiftBox > MenuGiftBox > MenuGiftBox > MenuGiftBox");
}

TEST_F(MenuOptionsTest, TheRunInformationOverlay) {
    GameObject* go = GameObject::Create("Overlay");
    RunInfoPanel* info = go->AddComponent<RunInfoPanel>();
    // Pointers to the fields, so that the loop binds a new label into the panel itself and not
    // into a copy.
    Ref<Label>* fields[] = {&info->segmentName, &info->segmentSubTheme, &info->tileName, &info->tileType, &info->speedText};
    for (Ref<Label>* field : fields) *field = GameObject::Create("Text", go)->AddComponent<Label>();
    TempData::playerRunSpeed = 12.5f;
    // The overlay tells three cases apart: no cell reads "Unknown", a cell whose tile has no
    // segment reads "Null", and a named segment reads as its name.
    TempData::playerCurrentCell.reset();
    info->Refresh();
    // Speed is written with three decimals, so 12.5 becomes 12.500.
    EXPECT_EQ(info->speedText->text, "12.500");
    EXPECT_EQ(info->segmentName->text, "<color=#9D9D9D>Segment Name:</color>\nUnknown");
    EXPECT_EQ(info->segmentSubTheme->text, "<color=#9D9D9D>SubTheme:</color>\nUnknown");
    auto tile = std::make_shared<KVTile>();
    tile->name = "Park Run";
    tile->type = EnCellType::Run;
    auto cell = std::make_shared<stCell>(Vector3{}, enCellDir::North, EnCellType::Run, nullptr);
    cell->TileDefinition = tile;
    TempData::playerCurrentCell = cell;
    TempData::currentSubTheme = enCellSubTheme::CupContest;
    info->Refresh();
    EXPECT_EQ(info->segmentName->text, "<color=#9D9D9D>Segment Name:</color>\nNull");
    EXPECT_EQ(info->tileName->text, "<color=#9D9D9D>Tile Name:</color>\nPark Run");
    EXPECT_EQ(info->tileType->text, "<color=#9D9D9D>Tile Type:</color>\nRun");
    EXPECT_EQ(info->segmentSubTheme->text, "<color=#9D9D9D>SubTheme:</color>\nCupContest");
    // The cell shares this tile, so the change is seen at the next Refresh() without setting the
    // cell again.
    tile->segment = "Park";
    info->Refresh();
    EXPECT_EQ(info->segmentName->text, "<color=#9D9D9D>Segment Name:</color>\nPark");
    // The static pointer would otherwise keep this cell alive into later tests.
    TempData::playerCurrentCell.reset();
}
}  // namespace

namespace {
// Sign-in from the button against the games service's stand-in, by its answer.
class MenuOptionsSignInTest : public MenuOptionsTest {
protected:
    // Empty on purpose of order: StartWith() does the starting, once the test has chosen an
    // answer.
    void SetUp() override {}
    // The silent sign-in is made to fail so that the player is still signed out when the screen
    // opens and the button is there to press. The profile is set before the service and its
    // manager are created, and the screen opens last because it picks its buttons by the signed-in
    // state.
    void StartWith(const char* buttonSignIn) {
        Start();
        ServicesProfile::Set({{"gamesService", {{"silentSignIn", "NetworkError"}, {"buttonSignIn", buttonSignIn}}}});
        GamesService::SetCurrent(std::make_shared<LocalGamesService>(folder.path()));
        KVGameServicesManager::Create();
        Open();
    }
    TestFolder folder;
};

TEST_F(MenuOptionsSignInTest, ASuccessfulSignInOpensTheCloudSaveAndShowsTheGamesScreens) {
    StartWith("success");
    ASSERT_TRUE(Shown(Settings().signInBtn));
    Settings().signInBtn->Press();
    // The press itself raises the flag, which then holds the screen until the service answers.
    EXPECT_TRUE(Settings().animating);
    Frames(60);
    EXPECT_FALSE(Settings().animating);
    EXPECT_EQ(KVGameServicesManager::IsSignedIn(), GameServicesSignedIn::SignedIn);
    // The cloud log is the evidence that signing in went on to open the save.
    const auto log = SaveData::RecentCloudLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "Open Cloud Save"), log.end());
    EXPECT_FALSE(Shown(Settings().signInBtn));
    EXPECT_TRUE(Shown(Settings().achievementsBtn));
    EXPECT_TRUE(Shown(Settings().leaderboardBtn));
}

TEST_F(MenuOptionsSignInTest, AFailedOrSilentSignInShowsTheButtonAgain) {
    for (const char* answer : {"NetworkError", "never"}) {
        SCOPED_TRACE(answer);
        // The menu and the service are started afresh for each answer, so the second pass owes
        // nothing to the first.
        StartWith(answer);
        Settings().signInBtn->Press();
        Frames(60);
        const bool silent = std::string(answer) == "never";
        EXPECT_EQ(Settings().animating, silent) << "a silent service holds the screen until its bound";
        // The bound in seconds is turned into frames at 60 a second, with 30 to spare: a bound of
        // 10 seconds would give 630 frames.
        if (silent) Frames(static_cast<int>(KVGameServicesAndroid::SignInTimeoutSeconds * 60) + 30);
        EXPECT_FALSE(Settings().animating);
        EXPECT_TRUE(Shown(Settings().signInBtn));
        EXPECT_FALSE(Shown(Settings().achievementsBtn));
        // Neither a refusal nor a timeout may touch the cloud save.
        const auto log = SaveData::RecentCloudLog();
        EXPECT_EQ(std::find(log.begin(), log.end(), "Open Cloud Save"), log.end());
    }
}
}  // namespace
