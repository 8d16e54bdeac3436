/*
 * Builds the controls of the settings screen and of the developer panel in code and stores them in
 * the fields of the two menus. Small helpers make a box, button, label or toggle, and the two
 * larger builders place them at fixed positions and hand over the references. The settings part
 * ends by binding its buttons. The developer part makes three hidden pages, a run information
 * overlay on the canvas and, last, the dropdown for choosing a page.
 */
#include "screens/SettingsSceneBuilder.h"

#include <string>

#include "core/FramesPerSecond.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneManager.h"
#include "engine/Toggle.h"
#include "frontend/MenuSceneBuilder.h"
#include "screens/MenuDeveloperOptions.h"
#include "screens/MenuOptions.h"
#include "screens/RunInfoPanel.h"

namespace {
// Centres are in screen units whatever the parent is: a switch button at x 700 has its halves
// passed as 620 and 780, not as offsets of 80.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    return MenuSceneBuilder::ScreenBox(name, parent, centre, size);
}

// The name serves both as the object's name and as its sprite, so renaming a button changes its
// picture and its path in the scene.
Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {300.0f, 110.0f}) {
    GameObject* go = Box(name, parent, centre, size);
    go->AddComponent<Image>()->sprite = name;
    return go->AddComponent<Button>();
}

// Leaves the text unset; a caller that wants a fixed caption writes it afterwards.
Label* MakeLabel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {400.0f, 80.0f}) {
    return Box(name, parent, centre, size)->AddComponent<Label>();
}

// A switch button with its on and off images and texts, and the caption beside it.
void Switch(MenuOptions& menu, const char* name, const char* caption, float y, Ref<Button>& button, Ref<Label>& text,
            std::array<Ref<GameObject>, 2>& images, std::array<Ref<Label>, 2>& texts) {
    Button* b = MakeButton(name, menu.Panel.Get(), {700.0f, y}, {320.0f, 110.0f});
    button = b;
    const char* sides[] = {"On", "Off"};
    // Index 0 is on and 1 is off, in the images as in the texts. The halves are 150 wide at 620
    // and 780, so they cover 545 to 695 and 705 to 855, inside the button's 540 to 860.
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? 620.0f : 780.0f;
        GameObject* image = Box(std::string(sides[i]) + "Image", &b->gameObject(), {x, y}, {150.0f, 90.0f});
        // The lit half behind the current state's word: green for on, slate for off, so the white word reads.
        Image* lit = image->AddComponent<Image>();
        // Otherwise the image could take the tap meant for the button beneath it.
        lit->raycastTarget = false;
        lit->color = i == 0 ? Color::FromBytes(48, 168, 80) : Color::FromBytes(90, 100, 120);
        images[static_cast<std::size_t>(i)] = image;
        Label* label = MakeLabel(std::string(sides[i]) + "Text", &b->gameObject(), {x, y}, {150.0f, 90.0f});
        label->text = sides[i];
        texts[static_cast<std::size_t>(i)] = label;
    }
    // The object is named after the caption, not the button, so the SfxButton row has a
    // "SoundsText". It spans 150 to 510 and stops short of the button at 540.
    Label* l = MakeLabel(std::string(caption) + "Text", menu.Panel.Get(), {330.0f, y}, {360.0f, 90.0f});
    l->text = caption;
    text = l;
}

void BuildSettings(MenuOptions& menu) {
    GameObject* panel = menu.Panel.Get();
    Switch(menu, "MusicButton", "Music", 1400.0f, menu.musicButton, menu.musicText, menu.onOffMusic, menu.onOffTextMusic);
    Switch(menu, "SfxButton", "Sounds", 1250.0f, menu.sfxButton, menu.sfxText, menu.onOffSFX, menu.onOffTextSFX);
    menu.updateConsentButton = MakeButton("UpdateConsentButton", panel, {540.0f, 1100.0f}, {600.0f, 110.0f});
    menu.termsButton = MakeButton("TermsButton", panel, {300.0f, 950.0f});
    menu.privacyButton = MakeButton("PrivacyButton", panel, {780.0f, 950.0f});
    Label* status = MakeLabel("ConsentText", panel, {540.0f, 820.0f}, {1000.0f, 80.0f});
    status->fontSize = 28.0f;
    menu.consentText = status;
    menu.restoreBtn = MakeButton("RestoreButton", panel, {540.0f, 680.0f}, {600.0f, 110.0f});
    // Shares its row with the two buttons below: it spans x 240 to 840, they span 150 to 450 and
    // 630 to 930, so showing it together with them makes them overlap.
    menu.signInBtn = MakeButton("SignInButton", panel, {540.0f, 530.0f}, {600.0f, 110.0f});
    menu.achievementsBtn = MakeButton("AchievementsButton", panel, {300.0f, 530.0f});
    menu.leaderboardBtn = MakeButton("LeaderboardButton", panel, {780.0f, 530.0f});
    Label* version = MakeLabel("VersionText", panel, {480.0f, 250.0f}, {700.0f, 70.0f});
    version->fontSize = 28.0f;
    menu.versionText = version;
    menu.fpsButton = MakeButton("DeveloperButton", panel, {960.0f, 250.0f}, {120.0f, 120.0f});
    // Has to stay last, when the button references above have been filled in.
    menu.BindButtons();
}

// A page of the panel, hidden until chosen; its controls sit in two columns from the top.
GameObject* PageOf(MenuDeveloperOptions& panel, const char* name) {
    GameObject* page = Box(name, panel.Panel.Get(), {540.0f, 900.0f}, {1000.0f, 1400.0f});
    page->SetActive(false);
    // The page's place in options follows the order of the PageOf calls: General is 0, Gameplay 1
    // and Tokens 2. Reordering the calls changes which index means which page.
    panel.options.emplace_back(page);
    return page;
}

// Even indices go left and odd ones right, with a new row 140 lower after every two. The integer
// division gives the row: index 5 is row 2 on the right, at 780, 1220.
Vector2 Cell(int index) { return {index % 2 == 0 ? 300.0f : 780.0f, 1500.0f - 140.0f * static_cast<float>(index / 2)}; }

// Button and Toggle sit on the same object. The mark's centre is 185 to the right and it is 60
// wide, so it begins 155 from the button's centre, just past the button's edge at 150.
Toggle* MakeToggle(const char* name, GameObject* page, Vector2 centre) {
    Button* button = MakeButton(name, page, centre);
    // Beside the button, so the mark never covers its caption.
    GameObject* mark = Box("Checkmark", &button->gameObject(), centre + Vector2{185.0f, 0.0f}, {60.0f, 60.0f});
    mark->AddComponent<Image>()->raycastTarget = false;
    auto* toggle = button->gameObject().AddComponent<Toggle>();
    toggle->graphic = mark;
    // Set after the graphic, so the toggle starts off with its mark already attached, and without
    // telling listeners of a change.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

// The overlay hangs on the canvas instead of the developer panel, so closing the panel does not
// hide it along with it. The panel keeps a reference through which it can be shown.
void BuildRunInfo(MenuDeveloperOptions& panel, GameObject& canvas) {
    GameObject* overlay = Box("RunInfoPanel", &canvas, {220.0f, 1450.0f}, {400.0f, 500.0f});
    auto* info = overlay->AddComponent<RunInfoPanel>();
    // Paired by position with the names below; a new line needs an entry in both arrays and a
    // higher loop count.
    Ref<Label>* fields[] = {&info->segmentName, &info->segmentSubTheme, &info->tileName, &info->tileType, &info->speedText};
    const char* names[] = {"SegmentName", "SegmentSubTheme", "TileName", "TileType", "SpeedText"};
    for (int i = 0; i < 5; ++i) {
        // Lines are 100 apart, from y 1650 down to 1250, which keeps the five of them inside the
        // overlay's 1200 to 1700.
        Label* label = MakeLabel(names[i], overlay, {220.0f, 1650.0f - 100.0f * static_cast<float>(i)}, {400.0f, 90.0f});
        label->fontSize = 26.0f;
        *fields[i] = label;
    }
    overlay->SetActive(false);
    panel.gameplay.runInfoPanel = info;
}

void BuildDeveloper(MenuDeveloperOptions& panel, GameObject& canvas) {
    GameObject* root = panel.Panel.Get();
    Image* background = Box("Background", root, {540.0f, 960.0f}, {1080.0f, 1920.0f})->AddComponent<Image>();
    // Nearly opaque: the settings screen behind must not read as part of the panel.
    background->color = Color(0.05f, 0.07f, 0.1f, 0.96f);
    // First among its siblings, so it is drawn behind the panel's other children.
    background->gameObject().SetSiblingIndex(0);
    panel.closeButton = MakeButton("CloseButton", root, {960.0f, 1780.0f}, {120.0f, 100.0f});

    GeneralOptions& general = panel.general;
    GameObject* page = PageOf(panel, "General");
    // Pointers to the menu's fields, matched by position with the names below. Swapping entries in
    // one array alone would put a button's name and picture on another action.
    Ref<Button>* generalButtons[] = {&general.addCoins1, &general.addCoins100, &general.addCoins10000, &general.clearCoins,
                                     &general.addGems1, &general.addGems100, &general.addGems10000, &general.clearGems,
                                     &general.unlockAllPets, &general.deleteCloudSave};
    const char* generalNames[] = {"AddCoins1", "AddCoins100", "AddCoins10000", "ClearCoins", "AddGems1", "AddGems100",
                                  "AddGems10000", "ClearGems", "UnlockAllPets", "DeleteCloudSave"};
    for (int i = 0; i < 10; ++i) *generalButtons[i] = MakeButton(generalNames[i], page, Cell(i));

    GameplayOption& gameplay = panel.gameplay;
    page = PageOf(panel, "Gameplay");
    gameplay.godmodeToggle = MakeToggle("GodmodeToggle", page, Cell(0));
    gameplay.fpsInfoToggle = MakeToggle("FpsInfoToggle", page, Cell(1));
    gameplay.runInfoToggle = MakeToggle("RunInfoToggle", page, Cell(2));
    // Cell 3 is skipped, so the buttons begin on a fresh row below the three toggles.
    gameplay.skipTutorial = MakeButton("SkipTutorial", page, Cell(4));
    gameplay.skipPortall = MakeButton("SkipPortall", page, Cell(5));
    gameplay.unlockDailyWord = MakeButton("UnlockDailyWord", page, Cell(6));
    // The counter lives on another canvas, which has to exist by now. If it is not found, the
    // reference is left as it was.
    if (GameObject* fps = SceneManager::FindByPath("PersistentCanvas/FramesPerSecond"))
        gameplay.frameRateComponent = fps->GetComponent<FramesPerSecond>();
    BuildRunInfo(panel, canvas);

    TokenOptions& tokens = panel.tokens;
    page = PageOf(panel, "Tokens");
    Ref<Button>* tokenButtons[] = {&tokens.addLadybirdTokens1, &tokens.addLadybirdTokens10, &tokens.addSeasonalTokens1,
                                   &tokens.addSeasonalTokens10, &tokens.addSeasonalTokens100, &tokens.spawnGiftBox,
                                   &tokens.spawn5GiftBox, &tokens.spawnMegaGiftBox, &tokens.spawn5MegaGiftBox};
    const char* tokenNames[] = {"AddLadybirdTokens1", "AddLadybirdTokens10", "AddSeasonalTokens1", "AddSeasonalTokens10",
                                "AddSeasonalTokens100", "SpawnGiftBox", "Spawn5GiftBox", "SpawnMegaGiftBox", "Spawn5MegaGiftBox"};
    // Nine cells fill four rows and leave the last button alone on the left of the fifth, at y
    // 940.
    for (int i = 0; i < 9; ++i) *tokenButtons[i] = MakeButton(tokenNames[i], page, Cell(i));

    // After the pages, so its open list lies over them.
    Button* select = MakeButton("OptionSelect", root, {440.0f, 1780.0f}, {600.0f, 100.0f});
    auto* dropdown = select->gameObject().AddComponent<Dropdown>();
    dropdown->captionText = MakeLabel("Caption", &select->gameObject(), {440.0f, 1780.0f}, {560.0f, 90.0f});
    dropdown->placeholder = "Choose a page";
    // Called once the caption label and placeholder are in place, since it writes the shown text
    // from them.
    dropdown->RefreshShownValue();
    panel.optionSelect = dropdown;
}
}  // namespace

// Both menus need their Panel set beforehand, as the controls are created under it. Call it once
// per scene: a second call would create the controls again and append three more pages to options.
void SettingsSceneBuilder::Build(MenuOptions& settings, MenuDeveloperOptions& developer, GameObject& canvas) {
    BuildSettings(settings);
    BuildDeveloper(developer, canvas);
}
