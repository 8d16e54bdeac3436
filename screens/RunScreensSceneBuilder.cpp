/*
 * Builds the object trees of the play, pause, revive and death screens and stores the parts in the
 * fields of the menus. Each builder places its windows, labels and buttons, hides what should not
 * show at first, and calls the menu's SetUp last, when the references are filled. Positions are
 * absolute canvas coordinates even for nested children, so moving a window means moving the
 * numbers of its contents too. BuildClaim stands apart: it joins a component made by BuildDeath to
 * a window of the popup manager, so it has to run after Build.
 */
#include "screens/RunScreensSceneBuilder.h"

#include <string>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/ParticleSystem.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "events/DailyTaskPanel2.h"
#include "events/MissionPanel.h"
#include "frontend/MenuPopupManager.h"
#include "frontend/ScreenParts.h"
#include "petcare/PetTitleCharacterManager.h"
#include "screens/MenuDeath.h"
#include "screens/MenuPause.h"
#include "screens/MenuPlay.h"
#include "screens/MenuResurrection.h"
#include "screens/RunDisplayLayout.h"
#include "services/Rate1.h"
#include "services/RewardedAdsBuy.h"
#include "services/RunPointsBuyPets.h"

namespace {

// The canvas is portrait and y grows upwards: 1800 is near the top, 250 near the bottom.
constexpr Vector2 Screen{1080.0f, 1920.0f};
constexpr Vector2 Centre{540.0f, 960.0f};

using ScreenParts::Box;
using ScreenParts::Hidden;
using ScreenParts::MakeSlider;
using ScreenParts::Picture;

// A dark backing keeps the white texts readable over the course.
GameObject* Window(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    // The shared pinata window is handed the same 0.55 directly in BuildPlay, so both values have
    // to change together if the backings are to match.
    return ScreenParts::Window(name, parent, centre, size, 0.55f);
}

// The default size serves the two rating buttons. At x = 380 and 700 they span 230 to 530 and 550
// to 850, so a default wider than 320 would make them overlap.
Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {300.0f, 130.0f}) {
    return ScreenParts::MakeButton(name, parent, centre, size);
}

Label* MakeLabel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {400.0f, 80.0f},
                 std::string text = {}, float fontSize = 48.0f) {
    return ScreenParts::MakeLabel(name, parent, centre, size, std::move(text), fontSize);
}

// A caption of the button's own, in place of the one the window draws from the object's name.
Label* Caption(Button* button, const std::string& text, float fontSize = 40.0f) {
    // The button needs its RectTransform in place before this call: centre and size are read once
    // from the world rectangle, and the caption does not follow if the numbers change later.
    const RectTransform* rect = button->gameObject().GetComponent<RectTransform>();
    const Rect area = rect->worldRect();
    return MakeLabel("Caption", &button->gameObject(), area.center(), area.size(), text, fontSize);
}

// A clear mask over the button: it darkens the screen around it once its alpha rises.
Image* Hole(const std::string& name, GameObject* parent, Button* over) {
    // Measured once, so the button must already stand at its final place. The 24 extra units leave
    // a margin of 12 on each side: a button of 500 by 170 gets a hole of 524 by 194.
    const Rect area = over->gameObject().GetComponent<RectTransform>()->worldRect();
    Image* hole = Picture(name, parent, area.center(), area.size() + Vector2{24.0f, 24.0f}, Color(0.0f, 0.0f, 0.0f, 0.0f));
    hole->coversOutside = true;
    return hole;
}

// Builds the score bar, shield, stamina, power-up column, boosts, hints, notices and the dog
// show's display. Most parts hang on the menu's Panel and vanish with it. The purchase window and
// the dog show's parts hang on the root object instead, so they can show while Panel is hidden.
void BuildPlay(MenuPlay& play) {
    GameObject* root = &play.gameObject();
    GameObject* panel = play.Panel.Get();
    GameObject* score = Window("ScorePanel", panel, {540.0f, 1800.0f}, {1000.0f, 180.0f});
    play.scorePanel = score;
    play.scoreText = MakeLabel("ScoreText", score, {300.0f, 1830.0f}, {400.0f, 90.0f}, "0", 64.0f);
    play.coinText = MakeLabel("CoinText", score, {780.0f, 1830.0f}, {300.0f, 90.0f}, "0", 56.0f);
    play.scoreMultiplierText = MakeLabel("ScoreMultiplierText", score, {300.0f, 1750.0f}, {200.0f, 60.0f});
    // Hidden takes an object, not a component, so where the field holds a label or picture it is
    // stored first and its object is hidden afterwards.
    Hidden(&play.scoreMultiplierText->gameObject());
    // Left of Pause, also where it slides to.
    GameObject* best = Hidden(Window("HighscorePanel", panel, {760.0f, 1640.0f}, {300.0f, 120.0f}));
    // Its right edge is 760 + 150 = 910, ten units short of the pause button, which starts at 990
    // - 70 = 920.
    play.highscorePanel = best;
    play.highscoreText = MakeLabel("HighscoreText", best, {760.0f, 1640.0f}, {260.0f, 80.0f});
    play.highscoreImg = Picture("HighscoreImg", panel, {540.0f, 1500.0f}, {400.0f, 120.0f}, Color(1.0f, 0.85f, 0.2f, 1.0f));
    Hidden(&play.highscoreImg->gameObject());

    GameObject* shieldWindow = Box("ShieldWindow", panel, {90.0f, 1600.0f}, {140.0f, 140.0f});
    play.shieldWindow = shieldWindow;
    play.shields = &Picture("Shields", shieldWindow, {90.0f, 1600.0f}, {100.0f, 100.0f}, Color(0.4f, 0.7f, 1.0f, 1.0f))->gameObject();
    // Lies exactly over the picture before it, with alpha 0, so it adds nothing to the display
    // until its alpha is raised.
    play.shieldImage = Picture("ShieldImage", shieldWindow, {90.0f, 1600.0f}, {100.0f, 100.0f}, Color(0.4f, 0.7f, 1.0f, 0.0f));
    play.shieldTxt = MakeLabel("ShieldTxt", shieldWindow, {160.0f, 1560.0f}, {80.0f, 60.0f});

    GameObject* stamina = Box("StaminaBarHolder", panel, {100.0f, 1100.0f}, {80.0f, 500.0f});
    play.staminaBarHolder = stamina;
    play.staminaBar = MakeSlider("StaminaBar", stamina, {100.0f, 1100.0f}, {60.0f, 480.0f}, Color(1.0f, 0.8f, 0.1f, 1.0f));
    // The bar stands upright, 60 wide and 480 high, so its fill has to run vertically.
    play.staminaBar->fillImage->fillMethod = Image::FillMethod::Vertical;
    // Spans y 1350 to 1410, directly above the holder, whose top is 1100 + 250 = 1350. As a child
    // of the holder it cannot show while the stamina bar is hidden.
    play.coinBoostTxt = Hidden(&MakeLabel("CoinBoostTxt", stamina, {100.0f, 1380.0f}, {200.0f, 60.0f}, "Coin Boost!")->gameObject());

    // Rows are 110 apart and 90 high, which leaves 20 units between them: the first is centred at
    // y = 1450, the second at 1340.
    for (std::size_t i = 0; i < play.powerBars.size(); ++i) play.powerBars[i] = RunDisplayLayout::PowerBarRow(panel, i);

    play.pauseButton = MakeButton("PauseButton", panel, {990.0f, 1650.0f}, {140.0f, 140.0f});
    Caption(play.pauseButton.Get(), Localization::Get("SinglewordPause"), 30.0f);
    Hidden(&play.pauseButton->gameObject());
    // Low on the right, clear of the pet's feet in the middle of the road.
    play.SuperBoostButton = MakeButton("SuperBoostButton", panel, {900.0f, 250.0f}, {300.0f, 150.0f});
    GameObject* levels = Hidden(Window("BoostBarWindow", panel, {540.0f, 420.0f}, {400.0f, 100.0f}));
    play.boostBarWindow = levels;
    // Marks stand 120 apart from x = 420, so the first three are at 420, 540 and 660, centred on
    // the window at 540. They start at alpha 0 inside a hidden window: activating the window alone
    // shows its backing but no marks.
    for (std::size_t i = 0; i < play.boostArray.size(); ++i)
        play.boostArray[i] = Picture("Boost" + std::to_string(i + 1), levels, {420.0f + 120.0f * static_cast<float>(i), 420.0f},
                                       {90.0f, 70.0f}, Color(1.0f, 1.0f, 1.0f, 0.0f));
    play.boostTxt = Hidden(&MakeLabel("BoostTxt", panel, {540.0f, 500.0f}, {400.0f, 60.0f}, "Head Start")->gameObject());
    GameObject* smoke = Box("Smoke", panel, {540.0f, 300.0f}, {200.0f, 200.0f});
    play.smoke = smoke->AddComponent<ParticleSystem>();

    // The purchase window sits over the panel, outside it.
    GameObject* buy = Hidden(Window("BuyBoostWindow", root, Centre, {900.0f, 900.0f}));
    play.buyBoostWindow = buy;
    MakeLabel("Title", buy, {540.0f, 1300.0f}, {800.0f, 90.0f}, "Buy a Head Start", 56.0f);
    // The price is plain text here, so a change to what the boost costs has to be repeated in this
    // line.
    MakeLabel("Price", buy, {540.0f, 1180.0f}, {800.0f, 80.0f}, "2000 coins");
    play.totalCoinsText = MakeLabel("TotalCoinsText", buy, {540.0f, 1060.0f}, {500.0f, 80.0f});
    play.boostAmountText = MakeLabel("BoostAmountText", buy, {540.0f, 960.0f}, {500.0f, 80.0f});
    play.buyBoostButton = MakeButton("BuyBoostButton", buy, {540.0f, 780.0f}, {400.0f, 140.0f});
    play.closeBoostWindow = MakeButton("CloseBoostWindow", buy, {900.0f, 1330.0f}, {120.0f, 120.0f});

    play.resumeCountdown = MakeLabel("ResumeCountdown", panel, Centre, {300.0f, 300.0f}, "", 200.0f);
    Hidden(&play.resumeCountdown->gameObject());

    // First-run hints.
    play.tutorial = Picture("Tutorial", panel, Centre, Screen, Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The picture covers the whole screen but also has alpha 0, so activating it changes nothing
    // visible until the alpha is raised.
    Hidden(&play.tutorial->gameObject());
    GameObject* arrow = Hidden(Box("TutorialArrowHolder", panel, {540.0f, 800.0f}, {300.0f, 300.0f}));
    // Arrow and hand share this holder, so one switch shows or hides both. TapClip stands at the
    // hand's position but hangs on the panel, so it can show without them.
    play.tutorialArrowHolder = arrow;
    Picture("Arrow", arrow, {540.0f, 850.0f}, {120.0f, 200.0f});
    play.tutorialHand = &Picture("TutorialHand", arrow, {540.0f, 700.0f}, {120.0f, 120.0f})->gameObject();
    play.tapClip = Picture("TapClip", panel, {540.0f, 700.0f}, {200.0f, 200.0f});
    Hidden(&play.tapClip->gameObject());
    play.goImgTutorial = Picture("GoImgTutorial", panel, Centre, {500.0f, 300.0f}, Color(0.3f, 0.9f, 0.3f, 1.0f));
    MakeLabel("GoText", &play.goImgTutorial->gameObject(), Centre, {500.0f, 300.0f}, "Go!", 140.0f);
    // The "Go!" text is a child of the picture, so this hides both.
    Hidden(&play.goImgTutorial->gameObject());

    // Pinata and gem notices.
    RunDisplayLayout::PinataWindow(play, panel, 0.55f);
    play.gemGainedPopUp = Hidden(&Picture("GemGainedPopUp", panel, Centre, {400.0f, 400.0f})->gameObject());

    // The run challenge.
    GameObject* banner = Hidden(Window("ChallengeHolder", panel, {540.0f, 1550.0f}, {700.0f, 200.0f}));
    play.challengeHolder = banner;
    play.initialChallengeTitle = MakeLabel("InitialChallengeTitle", banner, {540.0f, 1600.0f}, {600.0f, 70.0f});
    play.initialChallengeText = MakeLabel("InitialChallengeText", banner, {540.0f, 1520.0f}, {600.0f, 70.0f});
    // Hangs on the panel rather than on the banner, so the progress line can show after the banner
    // is hidden.
    GameObject* line = Hidden(Box("ChallengeProgresseHolder", panel, {300.0f, 1680.0f}, {400.0f, 70.0f}));
    play.challengeProgresseHolder = line;
    play.challengeText = MakeLabel("ChallengeText", line, {300.0f, 1680.0f}, {400.0f, 70.0f});

    // The dog show's display, outside the main panel.
    GameObject* show = Hidden(Box("GallowinPanel", root, Centre, Screen));
    play.gallowinPanel = show;
    play.gallowinTokensText = MakeLabel("GallowinTokensText", show, {540.0f, 1720.0f}, {300.0f, 80.0f}, "0/0");
    play.gallowinTokenBar = MakeSlider("GallowinTokenBar", show, {540.0f, 1650.0f}, {600.0f, 40.0f}, Color(0.9f, 0.6f, 0.1f, 1.0f));
    play.gallowinTrophyIcon = Picture("GallowinTrophyIcon", show, {900.0f, 1680.0f}, {120.0f, 120.0f});
    play.gallowinCoinsText = MakeLabel("GallowinCoinsText", show, {200.0f, 1720.0f}, {250.0f, 80.0f}, "0");
    // The show has its own pause button and countdown, since those on Panel cannot appear while
    // Panel is hidden.
    play.gallowinPauseButton = MakeButton("GallowinPauseButton", show, {990.0f, 1550.0f}, {140.0f, 140.0f});
    Caption(play.gallowinPauseButton.Get(), Localization::Get("SinglewordPause"), 30.0f);
    play.gallowinResumeCountdown = MakeLabel("GallowinResumeCountdown", show, Centre, {300.0f, 300.0f}, "", 200.0f);
    Hidden(&play.gallowinResumeCountdown->gameObject());
    // The header and the start panel hang on the root, not on GallowinPanel, so each can be shown
    // without the rest of the show's display.
    play.gallowinHeaderPanel = Hidden(Box("GallowinHeaderPanel", root, {540.0f, 1800.0f}, {1000.0f, 160.0f}));
    GameObject* start = Hidden(Window("GallowinStartPanel", root, Centre, {800.0f, 500.0f}));
    play.gallowinStartPanel = start;
    play.gallowinTitle = MakeLabel("GallowinTitle", start, {540.0f, 1050.0f}, {700.0f, 90.0f});
    play.gallowinStartTokens = MakeLabel("GallowinStartTokens", start, {540.0f, 900.0f}, {300.0f, 90.0f});

    // Has to stay last, so that SetUp finds every reference above filled.
    play.SetUp();
}

// The three mission rows and the multiplier, smaller than on the missions screen.
MissionPanel* BuildPauseMissions(GameObject* main) {
    GameObject* holder = Box("MissionPanel", main, {540.0f, 1150.0f}, {860.0f, 380.0f});
    MissionPanel* missions = holder->AddComponent<MissionPanel>();
    // The loop below runs over MissionTabs, so a fourth tab there would need a fourth name here.
    const char* slots[] = {"A", "B", "C"};
    for (std::size_t row = 0; row < missions->MissionTabs.size(); ++row) {
        // Rows are 95 apart and 88 high, leaving 7 units between them: the centres are 1290, 1195
        // and 1100.
        const float y = 1290.0f - 95.0f * static_cast<float>(row);
        GameObject* box = Box(std::string("Mission") + slots[row], holder, {540.0f, y}, {860.0f, 88.0f});
        Image* back = box->AddComponent<Image>();
        back->color = Color(1.0f, 1.0f, 1.0f, 0.15f);
        // The backing is only there to be seen and takes no touches.
        back->raycastTarget = false;
        MissionTabObject& tab = missions->MissionTabs[row];
        // Each row holds two lines: description and progress 20 above its centre, bar and reward
        // 22 below. In the first row, centred at 1290, they stand at 1310 and 1268.
        tab.descriptionEvent = MakeLabel("Description", box, {420.0f, y + 20.0f}, {600.0f, 40.0f}, {}, 28.0f);
        tab.progressBar = MakeSlider("ProgressBar", box, {380.0f, y - 22.0f}, {520.0f, 18.0f}, Color(0.25f, 0.7f, 0.3f, 1.0f));
        tab.progress = MakeLabel("Progress", box, {725.0f, y + 20.0f}, {150.0f, 40.0f}, {}, 26.0f);
        tab.rewardText = MakeLabel("RewardText", box, {725.0f, y - 22.0f}, {150.0f, 36.0f}, {}, 24.0f);
        // The tick and the skip button share one spot, and the 140 by 70 button covers the 60 by
        // 60 tick completely. Neither is hidden here.
        tab.completionTick = &Picture("CompletionTick", box, {895.0f, y}, {60.0f, 60.0f}, Color(0.3f, 0.9f, 0.3f, 1.0f))->gameObject();
        Button* skip = MakeButton("SkipMissionButton", box, {895.0f, y}, {140.0f, 70.0f});
        Caption(skip, "Skip", 32.0f);
        tab.skipMissionButton = &skip->gameObject();
    }
    // The multiplier line runs below the third row, which ends at 1056. The bar spans x 370 to 710
    // between labels ending at 340 and starting at 740, so 30 units stay free on each side.
    missions->currentMultiplier = MakeLabel("CurrentMultiplier", holder, {260.0f, 1005.0f}, {160.0f, 60.0f}, {}, 40.0f);
    missions->bar = MakeSlider("MultiplierBar", holder, {540.0f, 1005.0f}, {340.0f, 30.0f}, Color(0.25f, 0.7f, 0.3f, 1.0f));
    missions->nextMultiplier = MakeLabel("NextMultiplier", holder, {820.0f, 1005.0f}, {160.0f, 60.0f}, {}, 40.0f);
    // The mission panel is set up before it is returned, so it is ready when the pause menu's own
    // SetUp runs.
    missions->SetUp();
    return missions;
}

// Lays out two alternative windows on the same panel: the usual one with the word, the missions
// and three buttons, and a hidden one for the dog show. They overlap in the middle of the screen,
// so showing the second calls for hiding the first.
void BuildPause(MenuPause& pause) {
    GameObject* panel = pause.Panel.Get();
    GameObject* main = Window("MainPanel", panel, Centre, {900.0f, 1200.0f});
    pause.mainPanel = main;
    MakeLabel("Title", main, {540.0f, 1490.0f}, {700.0f, 100.0f}, "Paused", 72.0f);
    // Shares its rectangle with WordBack and WordFront and would print over them if shown at the
    // same time, so it starts hidden.
    pause.wordComplete = Hidden(&MakeLabel("WordComplete", main, {540.0f, 1390.0f}, {700.0f, 80.0f}, "Word complete!")->gameObject());
    pause.wordBack = MakeLabel("WordBack", main, {540.0f, 1390.0f}, {700.0f, 80.0f});
    pause.wordFront = MakeLabel("WordFront", main, {540.0f, 1390.0f}, {700.0f, 80.0f});
    pause.missionPanel = BuildPauseMissions(main);
    pause.resumeButton = MakeButton("ResumeButton", main, {540.0f, 820.0f}, {500.0f, 130.0f});
    pause.settingsButton = MakeButton("SettingsButton", main, {540.0f, 660.0f}, {500.0f, 130.0f});
    pause.homeButton = MakeButton("HomeButton", main, {540.0f, 500.0f}, {500.0f, 130.0f});
    GameObject* show = Hidden(Window("GallowinPanel", panel, Centre, {900.0f, 600.0f}));
    pause.gallowinPanel = show;
    pause.gallowinTokensText = MakeLabel("GallowinTokensText", show, {540.0f, 1050.0f}, {400.0f, 80.0f});
    pause.gallowinTokenBar = MakeSlider("GallowinTokenBar", show, {540.0f, 950.0f}, {600.0f, 40.0f}, Color(0.9f, 0.6f, 0.1f, 1.0f));
    Button* resume = MakeButton("ResumeButton", show, {540.0f, 800.0f}, {500.0f, 150.0f});
    // This second ResumeButton has no field in the menu, so it is wired here. The handler tests
    // its Ref before use, so a tap does nothing once the Ref is empty. It calls the back key's
    // method, which keeps the two ways out of the pause alike.
    Ref<MenuPause> self(&pause);
    resume->onClick.Connect([self] {
        if (self) self->OnBackButtonPressed();
    });
    pause.SetUp();
}

// Puts the gem, free and pass buttons on one spot at y = 880, so whichever is shown needs no new
// layout. The advert button and the refusal have places of their own below, at 680 and 520.
void BuildRevive(MenuResurrection& revive) {
    GameObject* panel = revive.Panel.Get();
    GameObject* scale = Window("ScaleParent", panel, Centre, {900.0f, 1000.0f});
    revive.ScaleParent = scale;
    MakeLabel("Title", scale, {540.0f, 1350.0f}, {800.0f, 100.0f}, "Save Me!", 80.0f);
    GameObject* timer = Box("Timer", scale, {540.0f, 1150.0f}, {600.0f, 200.0f});
    revive.timer = timer;
    revive.timerFill = MakeSlider("TimerFill", timer, {540.0f, 1100.0f}, {600.0f, 50.0f}, Color(0.3f, 0.9f, 0.3f, 1.0f));
    revive.timeRemainingText = MakeLabel("TimeRemainingText", timer, {540.0f, 1200.0f}, {200.0f, 100.0f}, "3", 80.0f);
    revive.ButtonSaveMeGems = MakeButton("ButtonSaveMeGems", scale, {540.0f, 880.0f}, {500.0f, 170.0f});
    // The gem button carries two texts instead of a caption: the words at 925 and the cost at 850,
    // both inside its span of 795 to 965.
    MakeLabel("GemsCaption", &revive.ButtonSaveMeGems->gameObject(), {540.0f, 925.0f}, {460.0f, 50.0f}, "Revive with gems", 36.0f);
    revive.gemsCostTextFront = MakeLabel("GemsCostTextFront", &revive.ButtonSaveMeGems->gameObject(), {540.0f, 850.0f}, {300.0f, 80.0f},
                                         "1", 64.0f);
    revive.ButtonSaveMeFree = MakeButton("ButtonSaveMeFree", scale, {540.0f, 880.0f}, {500.0f, 170.0f});
    revive.ButtonSaveMePlayPass = MakeButton("ButtonSaveMePlayPass", scale, {540.0f, 880.0f}, {500.0f, 170.0f});
    Caption(revive.ButtonSaveMeFree.Get(), Localization::Get("ReviveFreeButton"), 48.0f);
    Caption(revive.ButtonSaveMePlayPass.Get(), Localization::Get("RevivePassButton"), 48.0f);
    revive.ButtonWatchVid = MakeButton("ButtonWatchVid", scale, {540.0f, 680.0f}, {500.0f, 150.0f});
    revive.SpeedUp = MakeButton("SpeedUp", scale, {540.0f, 520.0f}, {400.0f, 120.0f});
    Caption(revive.ButtonWatchVid.Get(), "Watch an ad to revive");
    Caption(revive.SpeedUp.Get(), "No thanks");
    // SpeedUp is left out of this list, so "No thanks" is the one button that starts visible. The
    // three buttons at y = 880 would otherwise lie over each other.
    for (const Ref<Button>* b : {&revive.ButtonSaveMeGems, &revive.ButtonSaveMeFree, &revive.ButtonSaveMePlayPass, &revive.ButtonWatchVid})
        Hidden(&(*b)->gameObject());
    // The mask darkens around the free revive, the one button the tutorial offers; the hand points
    // at it from beside its words.
    revive.tutorialMask = Hole("TutorialMask", panel, revive.ButtonSaveMeFree.Get());
    // The mask hangs on the panel, not on ScaleParent, so it stays where the button was measured
    // even if that window is moved or hidden.
    Hidden(&revive.tutorialMask->gameObject());
    // The hand is 140 wide, so it starts at x = 800, ten units to the right of the button's edge
    // at 790.
    revive.tutorialTap = Picture("TutorialTap", panel, {870.0f, 800.0f}, {140.0f, 140.0f});
    Hidden(&revive.tutorialTap->gameObject());
    revive.SetUp();
}

// Arranges the result screen in three bands: scores and pet progress in the upper window, the pet
// in the middle, the buttons at the bottom. Masks, hints and the rating prompt hang on the panel
// itself, so they do not depend on any band being visible. The masks are measured from the
// buttons, so they have to be made after them.
void BuildDeath(MenuDeath& death) {
    GameObject* panel = death.Panel.Get();
    // The menu points at the standard manager instead of creating one of its own.
    death.characterManager = &PetTitleCharacterManager::Standard();
    death.cameraRendererHolder = Hidden(Box("CameraRendererHolder", panel, Centre, Screen));
    death.worldSpacePanel = Box("WorldSpacePanel", panel, Centre, Screen);
    GameObject* upper = Window("MainPanelParent", panel, {540.0f, 1350.0f}, {900.0f, 700.0f});
    death.mainPanelParent = upper;
    MakeLabel("ScoreTitle", upper, {540.0f, 1620.0f}, {600.0f, 70.0f}, "Score");
    death.scoreValue = MakeLabel("ScoreValue", upper, {540.0f, 1530.0f}, {600.0f, 110.0f}, "0", 90.0f);
    death.multiplierText = MakeLabel("MultiplierText", upper, {850.0f, 1530.0f}, {160.0f, 70.0f});
    death.coinsValue = MakeLabel("CoinsValue", upper, {540.0f, 1400.0f}, {600.0f, 90.0f}, "+0", 64.0f);
    death.coinsDoubledText = MakeLabel("CoinsDoubledText", upper, {540.0f, 1320.0f}, {600.0f, 60.0f}, "Coins doubled!");
    Hidden(&death.coinsDoubledText->gameObject());
    death.highscoreImg = Picture("HighscoreImg", upper, {540.0f, 1680.0f}, {400.0f, 80.0f}, Color(1.0f, 0.85f, 0.2f, 1.0f));
    Hidden(&death.highscoreImg->gameObject());
    death.challengeText = MakeLabel("ChallengeText", upper, {540.0f, 1240.0f}, {700.0f, 70.0f});
    Hidden(&death.challengeText->gameObject());
    // The pet points, pet advert and daily word windows all occupy the same 800 by 150 area at
    // (540, 1100). They start hidden, and showing two at once would lay one over the other.
    GameObject* xp = Hidden(Window("PetXPWindow", upper, {540.0f, 1100.0f}, {800.0f, 150.0f}));
    death.petXPWindow = xp;
    MakeLabel("PetXPTitle", xp, {270.0f, 1140.0f}, {240.0f, 60.0f}, "Pet points", 40.0f);
    death.petXPText = MakeLabel("PetXPText", xp, {450.0f, 1140.0f}, {160.0f, 60.0f});
    auto* points = xp->AddComponent<RunPointsBuyPets>();
    death.runPointsBuyPets = points;
    points->sliderPercentage = MakeSlider("SliderPercentage", xp, {420.0f, 1070.0f}, {520.0f, 40.0f}, Color(0.3f, 0.8f, 1.0f, 1.0f));
    points->txtPercentage = MakeLabel("TxtPercentage", xp, {610.0f, 1140.0f}, {140.0f, 60.0f}, "0%");
    points->btnAddPercentageAd = MakeButton("BtnAddPercentageAd", xp, {800.0f, 1100.0f}, {200.0f, 120.0f});
    Caption(points->btnAddPercentageAd.Get(), "Ad: +20%", 36.0f);
    // The claim button is not made here but in BuildClaim, which calls SetUp again once it exists.
    // SetUp therefore has to cope with a missing claim button and with running twice.
    points->SetUp();
    GameObject* buy = Hidden(Window("PetWindowBuy", upper, {540.0f, 1100.0f}, {800.0f, 150.0f}));
    death.petWindowBuy = buy;
    death.petNameText = MakeLabel("PetNameText", buy, {420.0f, 1140.0f}, {560.0f, 60.0f});
    auto* adverts = buy->AddComponent<RewardedAdsBuy>();
    death.rewardedAdsBuy = adverts;
    // The component sits on the window and its panel is a child, so the panel can be hidden
    // without switching off the component's own object.
    GameObject* offer = Box("Panel", buy, {540.0f, 1100.0f}, {800.0f, 150.0f});
    adverts->panel = offer;
    adverts->watchAdsForCharSlider = MakeSlider("WatchAdsForCharSlider", offer, {420.0f, 1070.0f}, {520.0f, 40.0f},
                                                Color(0.3f, 0.8f, 1.0f, 1.0f));
    adverts->adButton = MakeButton("AdButton", offer, {800.0f, 1100.0f}, {200.0f, 120.0f});
    adverts->adText = MakeLabel("AdText", &adverts->adButton->gameObject(), {800.0f, 1100.0f}, {180.0f, 60.0f});
    death.dailyWordWindow = Hidden(Window("DailyWordWindow", upper, {540.0f, 1100.0f}, {800.0f, 150.0f}));
    // Hidden inside a window that is hidden as well, so both must be activated before the task can
    // be seen.
    death.dailyTask = Hidden(Box("DailyTask", death.dailyWordWindow.Get(), {540.0f, 1100.0f}, {800.0f, 150.0f}));
    // The box is passed by reference, so dailyTask has to be assigned before this line; the
    // coordinates repeat its centre.
    death.dailyTaskPanel = DailyTaskPanel2::Build(*death.dailyTask.Get(), 540.0f, 1100.0f);

    death.petHolder = Box("PetHolder", panel, {540.0f, 800.0f}, {400.0f, 400.0f});
    GameObject* buttons = Box("ButtonPanel", panel, {540.0f, 300.0f}, {1080.0f, 500.0f});
    death.buttonPanel = buttons;
    death.doubleScoreButton = MakeButton("DoubleScoreButton", buttons, {540.0f, 480.0f}, {500.0f, 140.0f});
    Caption(death.doubleScoreButton.Get(), "Watch an ad: double coins");
    death.playButton = MakeButton("PlayButton", buttons, {540.0f, 300.0f}, {400.0f, 160.0f});
    // It leads home, where Go starts the next run: named for where it goes, not "Play".
    Caption(death.playButton.Get(), "Home", 56.0f);
    // With this button the row spans 90 to 310, 340 to 740 and 770 to 990, leaving 30 units
    // between neighbours.
    death.addCharactersButton = MakeButton("AddCharactersButton", buttons, {200.0f, 300.0f}, {220.0f, 160.0f});
    death.shopButton = MakeButton("ShopButton", buttons, {880.0f, 300.0f}, {220.0f, 160.0f});
    death.pinataButton = MakeButton("PinataButton", buttons, {540.0f, 120.0f}, {300.0f, 130.0f});
    // A child of its button, so it disappears with it. At (660, 170) it lies just inside the
    // button's upper right corner, which is at (690, 185). The shop's mark below follows the same
    // pattern.
    death.pinataExclamationMark = Hidden(&Picture("PinataExclamationMark", &death.pinataButton->gameObject(), {660.0f, 170.0f},
                                                    {50.0f, 50.0f}, Color(1.0f, 0.2f, 0.2f, 1.0f))->gameObject());
    death.shopExclamationMark = Hidden(&Picture("ShopExclamationMark", &death.shopButton->gameObject(), {970.0f, 360.0f},
                                                  {50.0f, 50.0f}, Color(1.0f, 0.2f, 0.2f, 1.0f))->gameObject());
    Image* pinataHole = Hole("PinataMask", panel, death.pinataButton.Get());
    // Hole makes a mask with alpha 0, but here it is raised at once, so activating the object is
    // enough to darken the screen. The shop's mask is treated alike.
    pinataHole->color.a = 0.5f;
    death.pinataMask = Hidden(&pinataHole->gameObject());
    Image* shopHole = Hole("PowerupMask", panel, death.shopButton.Get());
    shopHole->color.a = 0.5f;
    death.powerupMask = Hidden(&shopHole->gameObject());
    // Each hint points at its button from beside it, over no other button.
    GameObject* hints = Hidden(Box("TutorialImg", panel, Centre, Screen));
    // The two hints stay active inside their hidden holder, so showing the holder shows both
    // unless one is switched off separately.
    death.tutorialImg = hints;
    // The picture ends at x = 370, 20 units before the pinata button's left edge at 390. The other
    // hint reaches up to y = 210, ten below the shop button's lower edge at 220.
    death.tutorialImgArray[0] = Picture("PinataHint", hints, {300.0f, 120.0f}, {140.0f, 140.0f});
    death.tutorialImgArray[1] = Picture("PowerupHint", hints, {880.0f, 140.0f}, {140.0f, 140.0f});
    death.pinataAnimationTut = Hidden(&Picture("PinataAnimationTut", panel, Centre, {400.0f, 400.0f})->gameObject());
    GameObject* rate = Hidden(Window("Rate1", panel, Centre, {800.0f, 600.0f}));
    death.rate1 = rate;
    Rate1* prompt = rate->AddComponent<Rate1>();
    // Here the panel is the component's own object, unlike the advert offer above, so hiding the
    // panel switches the component off too.
    prompt->panel = rate;
    death.ratePrompt = prompt;
    MakeLabel("Question", rate, {540.0f, 1050.0f}, {700.0f, 100.0f}, "Enjoying the game?");
    prompt->Stars5Btn = MakeButton("Stars5Btn", rate, {380.0f, 820.0f});
    Caption(prompt->Stars5Btn.Get(), "5 stars");
    prompt->Stars14Btn = MakeButton("Stars14Btn", rate, {700.0f, 820.0f});
    Caption(prompt->Stars14Btn.Get(), "1-4 stars");
    // Runs after the nested components have been given their parts, so the menu can use them from
    // here on.
    death.SetUp();
}

}  // namespace

// Adds the claim button to the popup manager's pet window and gives it to the points component of
// the death screen. If either the component or the window is missing, it returns without creating
// anything.
void RunScreensSceneBuilder::BuildClaim(MenuDeath& death, MenuPopupManager& popup) {
    RunPointsBuyPets* points = death.runPointsBuyPets.Get();
    GameObject* window = popup.claimPetWindow.Get();
    if (!points || !window) return;
    points->btnClaim = MakeButton("BtnClaim", window, {540.0f, 700.0f}, {500.0f, 150.0f});
    Caption(points->btnClaim.Get(), "Claim your pet!", 48.0f);
    points->claimAdIcon = &Picture("ClaimAdIcon", &points->btnClaim->gameObject(), {740.0f, 740.0f}, {60.0f, 60.0f})->gameObject();
    // Switching off the button also hides its caption and icon. It is done before SetUp, so any
    // state SetUp chooses is not overwritten.
    points->btnClaim->gameObject().SetActive(false);
    // Repeats the call made in BuildDeath, now with the claim button and its icon in place.
    points->SetUp();
}

// Each menu's Panel must be set beforehand, because the builders hang their parts on it. Nothing
// checks for parts that already exist: a second call would create a second set of objects under
// the same panels.
void RunScreensSceneBuilder::Build(MenuPlay& play, MenuPause& pause, MenuResurrection& revive, MenuDeath& death) {
    BuildPlay(play);
    BuildPause(pause);
    BuildRevive(revive);
    BuildDeath(death);
}
