/*
 * Builds the test-play canvas in two passes. The first makes the top bar and, for each screen, a
 * root with its menu component and an empty hidden panel. The second fills those panels with
 * widgets and stores them in the menus' fields, and each builder ends with the menu's SetUp. The
 * finished menus are then handed to the manager, which Build returns. Positions are canvas
 * coordinates with y pointing up, also for nested widgets, so a child's centre is not an offset
 * from its parent.
 */
#include "editor/testplay/RETestScreensBuilder.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "editor/testplay/REMenuDeath.h"
#include "editor/testplay/REMenuMain2.h"
#include "editor/testplay/REMenuPause.h"
#include "editor/testplay/REMenuPlay.h"
#include "editor/testplay/REMenuResurrection.h"
#include "editor/testplay/REMenuTopBar.h"
#include "editor/testplay/RENMenuManager.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/SpriteTagSheet.h"
#include "frontend/ScreenParts.h"
#include "runner/PowerBar.h"
#include "screens/RunDisplayLayout.h"

namespace {

// Canvas units, not device pixels. Centre is half of Screen (1080 / 2 = 540, 1920 / 2 = 960), so a
// change to one needs the same change to the other and to the literal positions below.
constexpr Vector2 Screen{1080.0f, 1920.0f};
constexpr Vector2 Centre{540.0f, 960.0f};

using ScreenParts::Box;
using ScreenParts::Hidden;
using ScreenParts::MakeSlider;
using ScreenParts::Picture;

GameObject* Window(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, float alpha = 0.6f) {
    return ScreenParts::Window(name, parent, centre, size, alpha);
}

Label* MakeLabel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, std::string text = {},
                 float fontSize = 48.0f) {
    return ScreenParts::MakeLabel(name, parent, centre, size, std::move(text), fontSize);
}

// The caption is a child of the button with the button's own centre and size, which works because
// positions are canvas coordinates. An empty caption creates no label object at all.
Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, const std::string& caption) {
    Button* button = ScreenParts::MakeButton(name, parent, centre, size);
    if (!caption.empty()) MakeLabel("Caption", &button->gameObject(), centre, size, caption, 44.0f);
    return button;
}

// T must have the fields Panel and topBar. The component sits on the root and the widgets go under
// Panel, so hiding a screen switches off the panel while the menu's own object stays active.
template <typename T>
T* Screen_(GameObject* canvas, const char* name, REMenuTopBar* bar) {
    GameObject* root = Box(name, canvas);
    T* menu = root->AddComponent<T>();
    menu->Panel = Hidden(Box("Panel", root));
    menu->topBar = bar;
    return menu;
}

// Built before the screens because Screen_ stores the bar's pointer in each menu.
REMenuTopBar* BuildTopBar(GameObject* canvas) {
    GameObject* root = Box("REMenuTopBar", canvas, {540.0f, 1840.0f}, {1080.0f, 160.0f});
    REMenuTopBar* bar = root->AddComponent<REMenuTopBar>();
    GameObject* panel = Hidden(Box("Panel", root, {540.0f, 1840.0f}, {1080.0f, 160.0f}));
    bar->panel = panel;
    Image* back = panel->AddComponent<Image>();
    back->sprite = "TopBarBackground";
    // The background is drawn but takes no pointer hits, so it does not block what lies behind the
    // bar.
    back->raycastTarget = false;
    bar->panelImage = back;
    bar->coinsText = MakeLabel("CoinsText", panel, {180.0f, 1840.0f}, {300.0f, 80.0f}, "0");
    bar->gemsText = MakeLabel("GemsText", panel, {480.0f, 1840.0f}, {240.0f, 80.0f}, "0");
    bar->titleText = MakeLabel("TitleText", panel, {720.0f, 1840.0f}, {300.0f, 80.0f});
    bar->closeButton = MakeButton("CloseButton", panel, {990.0f, 1840.0f}, {130.0f, 130.0f}, "X");
    // SetUp comes after the fields are filled, here and in the screen builders below. A widget
    // assigned after it would still be an empty reference while SetUp runs.
    bar->SetUp();
    return bar;
}

// Takes the canvas as well as the menu, because the curtain hangs from the canvas and not from the
// title's panel.
void BuildTitle(REMenuMain2& title, GameObject* canvas) {
    GameObject* panel = title.Panel.Get();
    Window("Backdrop", panel, Centre, Screen, 0.35f);
    MakeLabel("TitleText", panel, {540.0f, 1500.0f}, {900.0f, 140.0f}, "Test Play", 96.0f);
    title.highscoreText = MakeLabel("HighscoreText", panel, {540.0f, 1340.0f}, {600.0f, 80.0f}, "0");
    MakeLabel("HighscoreCaption", panel, {540.0f, 1410.0f}, {600.0f, 60.0f}, "Best score", 40.0f);
    GameObject* bottom = Box("BottomPanel", panel, {540.0f, 500.0f}, {1080.0f, 600.0f});
    title.bottomPanel = bottom;
    title.playButton = MakeButton("PlayButton", bottom, {540.0f, 600.0f}, {460.0f, 180.0f}, "Play");
    title.settingsButton = MakeButton("LevelEditorButton", bottom, {540.0f, 380.0f}, {460.0f, 140.0f}, "Level Editor");
    title.starburst = Box("Starburst", panel, {540.0f, 1500.0f}, {300.0f, 300.0f});
    // The camera object is a child of the title's root, so showing or hiding the title's panel
    // does not touch it.
    title.houseCamera = Hidden(GameObject::Create("HouseCamera", &title.gameObject()));
    // The preloader, the loading bar and the loading text are siblings under the panel and are
    // hidden one by one. Activating the preloader alone does not bring up the bar or the text.
    // They are made after it so that they draw over its dark backdrop.
    GameObject* loading = Hidden(Window("Preloader", panel, Centre, Screen, 0.85f));
    title.preloader = loading;
    title.loadingBar = MakeSlider("LoadingBar", panel, {540.0f, 860.0f}, {700.0f, 50.0f}, Color(0.3f, 0.8f, 0.3f, 1.0f));
    Hidden(&title.loadingBar->gameObject());
    title.loadingText = MakeLabel("LoadingText", panel, {540.0f, 960.0f}, {700.0f, 80.0f}, "Loading...");
    Hidden(&title.loadingText->gameObject());
    // Without a current event system the field stays empty, so the event system has to exist
    // before Build runs for the title to get it.
    if (EventSystem* events = EventSystem::current.Get()) title.eventSystem = &events->gameObject();
    // The curtain sweeps over everything, outside the title's panel so it outlives the title.
    GameObject* curtainCanvas = Box("CurtainCanvas", canvas);
    // The nested canvas has its own sorting order, 15 against 5 for the main canvas. This puts the
    // curtain above the screens and the top bar whatever the order of the siblings.
    Canvas* curtainOrder = curtainCanvas->AddComponent<Canvas>();
    curtainOrder->overrideSorting = true;
    curtainOrder->sortingOrder = 15;
    GameObject* curtain = Box("HouseFrontTransition", curtainCanvas);
    Image* cover = curtain->AddComponent<Image>();
    cover->sprite = "HouseFrontTransition";
    cover->color = Color(0.95f, 0.75f, 0.35f, 1.0f);
    cover->raycastTarget = false;
    // Replaces the position Box gave it with the rest position REMenuMain2 defines, so the layout
    // and the sweep share one starting point.
    curtain->GetTransform().localPosition = REMenuMain2::houseFrontTransitionOrigPos;
    // Shown only while it sweeps: at rest its edge would lie on the screen.
    curtain->SetActive(false);
    title.houseFrontTransition = curtain;
    title.title = "Test Play";
    title.SetUp();
}

// Fills the run display. Widgets that appear only at certain moments, such as the multiplier, the
// pause button and the countdown, are built here and hidden at once, so their references are valid
// from the start.
void BuildPlay(REMenuPlay& play) {
    GameObject* panel = play.Panel.Get();
    GameObject* score = Window("ScorePanel", panel, {540.0f, 1800.0f}, {1000.0f, 180.0f});
    play.scorePanel = score;
    play.scoreText = MakeLabel("ScoreText", score, {300.0f, 1830.0f}, {400.0f, 90.0f}, "0", 64.0f);
    play.coinText = MakeLabel("CoinText", score, {700.0f, 1830.0f}, {260.0f, 90.0f}, "0", 56.0f);
    play.scoreMultiplierText = MakeLabel("ScoreMultiplierText", score, {300.0f, 1750.0f}, {200.0f, 60.0f});
    // The label refers to the sheet by name. Build registers the sheet before it makes any label.
    play.scoreMultiplierText->spriteSheet = RETestScreensBuilder::SpriteSheet;
    Hidden(&play.scoreMultiplierText->gameObject());
    GameObject* shieldWindow = Box("ShieldWindow", panel, {90.0f, 1600.0f}, {140.0f, 140.0f});
    play.shieldWindow = shieldWindow;
    play.shields = &Picture("Shields", shieldWindow, {90.0f, 1600.0f}, {100.0f, 100.0f}, Color(0.4f, 0.7f, 1.0f, 1.0f))->gameObject();
    play.shieldTxt = MakeLabel("ShieldTxt", shieldWindow, {160.0f, 1560.0f}, {80.0f, 60.0f});
    // Pointers to the four fields let the loop assign them by row: powerBar1 gets row 0 and
    // powerBar4 gets row 3. The order of this list is therefore the order of the rows on the
    // screen.
    const std::array<Ref<PowerBar>*, 4> bars = {&play.powerBar1, &play.powerBar2, &play.powerBar3, &play.powerBar4};
    for (std::size_t i = 0; i < bars.size(); ++i) *bars[i] = RunDisplayLayout::PowerBarRow(panel, i);
    play.pauseButton = MakeButton("PauseButton", panel, {990.0f, 1650.0f}, {140.0f, 140.0f}, "II");
    Hidden(&play.pauseButton->gameObject());
    play.resumeCountdown = Picture("ResumeCountdown", panel, Centre, {300.0f, 300.0f});
    Hidden(&play.resumeCountdown->gameObject());
    play.starBar = Box("StarBar", panel, {540.0f, 1700.0f}, {600.0f, 60.0f})->AddComponent<ParticleSystem>();
    play.gemGainedPopUp = Hidden(&Picture("GemGainedPopUp", panel, Centre, {400.0f, 400.0f})->gameObject());
    play.txtObstacleGrade = MakeLabel("TxtObstacleGrade", panel, {540.0f, 1300.0f}, {400.0f, 120.0f}, "", 80.0f);
    // The banner drops from above the screen's top edge.
    GameObject* banner = Window("NotificationObject", panel, {540.0f, 1985.0f}, {900.0f, 130.0f}, 0.8f);
    play.NotificationObject = banner;
    // Taken while the banner is at rest, as the position to return to. With its centre at 1985 and
    // a height of 130 its lower edge is at 1985 - 65 = 1920, exactly the top of the screen, so
    // nothing of it shows. It is a local position, so it is relative to the panel.
    play.origNotificationPos = banner->GetTransform().localPosition;
    play.notificationImage = Picture("NotificationImage", banner, {160.0f, 1985.0f}, {90.0f, 90.0f});
    play.notificationTitle = MakeLabel("NotificationTitle", banner, {560.0f, 2010.0f}, {640.0f, 60.0f});
    // The description, wordBlack and wordWhite share one rectangle, so text in more than one of
    // them at a time is drawn on top of each other.
    play.notificationDescription = MakeLabel("NotificationDescription", banner, {560.0f, 1955.0f}, {640.0f, 50.0f}, "", 36.0f);
    play.wordBlack = MakeLabel("WordBlack", banner, {560.0f, 1955.0f}, {640.0f, 50.0f}, "", 36.0f);
    play.wordWhite = MakeLabel("WordWhite", banner, {560.0f, 1955.0f}, {640.0f, 50.0f}, "", 36.0f);
    RunDisplayLayout::PinataWindow(play, panel, 0.6f);
    play.SetUp();
}

// Builds the pause screen as a dimming image with a window over it.
void BuildPause(REMenuPause& pause) {
    GameObject* panel = pause.Panel.Get();
    GameObject* dim = Box("Background", panel);
    Image* shade = dim->AddComponent<Image>();
    shade->sprite = "Background";
    shade->color = Color(0.0f, 0.0f, 0.0f, 0.5f);
    // The button is on the shade itself, so a tap on the dimmed area counts as a press. The window
    // is created after the shade and lies in front of it.
    pause.backgroundButton = dim->AddComponent<Button>();
    GameObject* window = Window("Window", panel, Centre, {800.0f, 900.0f}, 0.8f);
    MakeLabel("Title", window, {540.0f, 1300.0f}, {700.0f, 100.0f}, "Paused", 80.0f);
    pause.ResumeButton = MakeButton("ResumeButton", window, {540.0f, 1100.0f}, {460.0f, 150.0f}, "Resume");
    pause.HomeButton = MakeButton("HomeButton", window, {540.0f, 900.0f}, {460.0f, 130.0f}, "Title");
    pause.levelEditorButton = MakeButton("LevelEditorButton", window, {540.0f, 720.0f}, {460.0f, 130.0f}, "Level Editor");
    pause.title = "Paused";
    pause.SetUp();
}

// The window, the timer and the buttons hang from ScaleParent, while the shade hangs from the
// panel. Scaling ScaleParent thus resizes the offer as one piece and leaves the shade covering the
// screen.
void BuildRevive(REMenuResurrection& revive) {
    GameObject* panel = revive.Panel.Get();
    Window("Shade", panel, Centre, Screen, 0.45f);
    GameObject* scale = Box("ScaleParent", panel, Centre, {800.0f, 800.0f});
    revive.ScaleParent = scale;
    Window("Window", scale, Centre, {800.0f, 800.0f}, 0.8f);
    MakeLabel("Title", scale, {540.0f, 1250.0f}, {700.0f, 100.0f}, "Save me!", 72.0f);
    GameObject* timer = Box("Timer", scale, {540.0f, 1050.0f}, {300.0f, 200.0f});
    revive.timer = timer;
    Image* fill = Picture("TimerFill", timer, {540.0f, 1050.0f}, {260.0f, 40.0f}, Color(0.95f, 0.8f, 0.2f, 1.0f));
    // A filled image shows a fraction of its width, so the timer can run down by changing the fill
    // amount without resizing the rectangle.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    revive.timerFill = fill;
    revive.timeRemainingText = MakeLabel("TimeRemainingText", timer, {540.0f, 1120.0f}, {260.0f, 80.0f}, "3.00", 56.0f);
    revive.ButtonSaveMeFree = MakeButton("ButtonSaveMeFree", scale, {540.0f, 860.0f}, {460.0f, 150.0f}, "Revive (free)");
    // This is the button that declines the offer, whatever its field name suggests; its caption is
    // "No thanks".
    revive.SpeedUp = MakeButton("SpeedUp", scale, {540.0f, 680.0f}, {360.0f, 120.0f}, "No thanks");
    revive.SetUp();
}

// The tally and the buttons are two separate groups under the panel, so they can be moved or shown
// independently. They do not overlap: the tally spans y 850 to 1550 and the buttons 310 to 810,
// which leaves a gap of 40.
void BuildDeath(REMenuDeath& death) {
    GameObject* panel = death.Panel.Get();
    Window("Shade", panel, Centre, Screen, 0.45f);
    GameObject* upper = Window("MainPanelParent", panel, {540.0f, 1200.0f}, {860.0f, 700.0f}, 0.8f);
    death.mainPanelParent = upper;
    MakeLabel("Title", upper, {540.0f, 1480.0f}, {700.0f, 100.0f}, "Run over", 72.0f);
    MakeLabel("ScoreCaption", upper, {540.0f, 1380.0f}, {600.0f, 60.0f}, "Score", 40.0f);
    death.ScoreValue = MakeLabel("ScoreValue", upper, {540.0f, 1300.0f}, {600.0f, 100.0f}, "0", 80.0f);
    death.CoinsValue = MakeLabel("CoinsValue", upper, {540.0f, 1180.0f}, {600.0f, 80.0f}, "+0", 56.0f);
    death.multiplierText = MakeLabel("MultiplierText", upper, {540.0f, 1080.0f}, {300.0f, 70.0f});
    // Draws from the same sheet as the run display's multiplier, so a change to the sheet's
    // indices affects both labels.
    death.multiplierText->spriteSheet = RETestScreensBuilder::SpriteSheet;
    MakeLabel("TotalCaption", upper, {540.0f, 990.0f}, {600.0f, 50.0f}, "Coins", 36.0f);
    death.TotalCoins = MakeLabel("TotalCoins", upper, {540.0f, 930.0f}, {600.0f, 70.0f}, "0");
    GameObject* buttons = Box("ButtonPanel", panel, {540.0f, 560.0f}, {1080.0f, 500.0f});
    death.buttonPanel = buttons;
    death.playButton = MakeButton("PlayButton", buttons, {540.0f, 700.0f}, {460.0f, 160.0f}, "Play again");
    death.homeButton = MakeButton("HomeButton", buttons, {300.0f, 480.0f}, {380.0f, 130.0f}, "Title");
    death.levelEditorButton = MakeButton("LevelEditorButton", buttons, {780.0f, 480.0f}, {380.0f, 130.0f}, "Level Editor");
    death.SetUp();
}

}  // namespace

// A sprite tag's number is the index into this list. The size is 27 because the highest index used
// is 26; indices 11 to 25 have no character. For i = 7 the entry is '0' + 7, the string "7".
// Moving an entry changes what existing tags show.
void RETestScreensBuilder::RegisterSpriteSheet() {
    std::vector<std::string> characters(27);
    for (int i = 0; i < 10; ++i) characters[static_cast<std::size_t>(i)] = std::string(1, static_cast<char>('0' + i));
    characters[10] = "\xC3\x97";  // the times sign
    characters[26] = " ";
    SpriteTagSheet::Register(SpriteSheet, std::move(characters));
}

// Call it while the scene is being built. The steps depend on their order: the sheet before the
// labels, the bar before the screens that point to it, and the empty panels before the builders
// that fill them.
RENMenuManager* RETestScreensBuilder::Build(Scene& scene) {
    RegisterSpriteSheet();
    GameObject* canvas = scene.CreateGameObject("TestPlayCanvas");
    canvas->AddComponent<RectTransform>()->sizeDelta = Screen;
    // With its middle at (540, 960) and a size of 1080 x 1920, the canvas spans 0 to 1080 and 0 to
    // 1920. That makes its lower left corner the origin of the positions used above.
    canvas->GetTransform().localPosition = {Centre.x, Centre.y, 0.0f};
    canvas->AddComponent<Canvas>()->sortingOrder = 5;
    RENMenuManager* menus = scene.CreateGameObject("RENMenuManager")->AddComponent<RENMenuManager>();
    REMenuTopBar* bar = BuildTopBar(canvas);
    // The order of creation is the drawing order among the screens: the pause, revive and death
    // screens come after the run display and so cover it.
    REMenuMain2* title = Screen_<REMenuMain2>(canvas, "REMenuMain2", bar);
    REMenuPlay* play = Screen_<REMenuPlay>(canvas, "REMenuPlay", bar);
    REMenuPause* pause = Screen_<REMenuPause>(canvas, "REMenuPause", bar);
    REMenuResurrection* revive = Screen_<REMenuResurrection>(canvas, "REMenuResurrection", bar);
    REMenuDeath* death = Screen_<REMenuDeath>(canvas, "REMenuDeath", bar);
    // The top bar draws over the screens.
    bar->transform().SetAsLastSibling();
    BuildTitle(*title, canvas);
    BuildPlay(*play);
    BuildPause(*pause);
    BuildRevive(*revive);
    BuildDeath(*death);
    menus->reMenuMain2 = title;
    menus->reMenuPlay = play;
    menus->reMenuPause = pause;
    menus->reMenuResurrection = revive;
    menus->reMenuDeath = death;
    return menus;
}
