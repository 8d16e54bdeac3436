/*
 * Builds the missions screen in code: three tab buttons and three tabs laid over each other, each
 * tab filled by its own function. The widgets made here are stored in the components that drive
 * them later: the mission panel, the weekly hunt's data, the award rows and the menu itself. Build
 * starts from the menu's panel and stops if there is none. The setup calls come after the widgets
 * are stored, so they find them in place.
 */
#include "events/MissionsSceneBuilder.h"

#include <string>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "events/MenuMissions.h"
#include "events/MissionPanel.h"
#include "events/ProgressTrackCards.h"
#include "events/WeeklyHuntData.h"
#include "frontend/PooledScrollRect.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/NMenuManager.h"

namespace {

// Centres are in the screen's coordinates, not relative to the parent. That is why children repeat
// their parent's position: a row centred at y 1350 passes 1400 for a label 50 units above its
// middle.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    return MenuSceneBuilder::ScreenBox(name, parent, centre, size);
}

// The name serves both as the object's name and as its sprite, so renaming a button here also
// changes the picture it asks for.
GameObject* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* go = Box(name, parent, centre, size);
    go->AddComponent<Image>()->sprite = name;
    go->AddComponent<Button>();
    return go;
}

Label* MakeLabel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, float fontSize = 36.0f) {
    Label* label = Box(name, parent, centre, size)->AddComponent<Label>();
    label->fontSize = fontSize;
    return label;
}

// A display-only bar: a translucent dark backing with a green fill of the same centre and size
// over it. The slider drives the fill image's amount, and it is not interactable, so the player
// cannot drag it. It starts empty, set without notifying listeners.
Slider* MakeBar(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* bar = Box(name, parent, centre, size);
    bar->AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.3f};
    Image* fill = Box("Fill", bar, centre, size)->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->color = Color::FromBytes(0x40, 0xB0, 0x50);
    Slider* slider = bar->AddComponent<Slider>();
    slider->interactable = false;
    slider->fillImage = fill;
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

Image* Picture(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    Image* image = Box(name, parent, centre, size)->AddComponent<Image>();
    image->sprite = name;
    return image;
}

// The three tabs share one rectangle, x 40 to 1040 and y 250 to 1550, so they cover each other.
// The CanvasGroup lets a tab be hidden and shut off from input as a whole while its object stays
// active.
CanvasGroup* Tab(const std::string& name, GameObject* panel) {
    return Box(name, panel, {540.0f, 900.0f}, {1000.0f, 1300.0f})->AddComponent<CanvasGroup>();
}

void BuildMissionTab(MenuMissions& menu, GameObject* tab) {
    MissionPanel* panel = tab->AddComponent<MissionPanel>();
    const char* slots[] = {"A", "B", "C"};
    for (int row = 0; row < 3; ++row) {
        // Rows go down in steps of 230, with centres at 1350, 1120 and 890. Each is 200 high,
        // which leaves a gap of 30 between them.
        const float y = 1350.0f - 230.0f * static_cast<float>(row);
        GameObject* holder = Box(std::string("Mission") + slots[row], tab, {540.0f, y}, {960.0f, 200.0f});
        holder->AddComponent<Image>()->color = Color{1.0f, 1.0f, 1.0f, 0.35f};
        MissionTabObject& object = panel->MissionTabs[static_cast<std::size_t>(row)];
        object.descriptionEvent = MakeLabel("Description", holder, {470.0f, y + 50.0f}, {760.0f, 60.0f});
        object.progress = MakeLabel("Progress", holder, {760.0f, y - 10.0f}, {300.0f, 50.0f}, 30.0f);
        object.progressBar = MakeBar("ProgressBar", holder, {400.0f, y - 10.0f}, {520.0f, 30.0f});
        object.rewardText = MakeLabel("RewardText", holder, {300.0f, y - 65.0f}, {300.0f, 50.0f}, 30.0f);
        // The row keeps the tick's game object rather than its Image, because it switches the
        // whole object on and off.
        object.completionTick = &Picture("CompletionTick", holder, {950.0f, y + 40.0f}, {70.0f, 70.0f})->gameObject();
        object.skipMissionButton = MakeButton("SkipMissionButton", holder, {900.0f, y - 60.0f}, {180.0f, 70.0f});
    }
    panel->currentMultiplier = MakeLabel("CurrentMultiplier", tab, {300.0f, 560.0f}, {240.0f, 90.0f}, 60.0f);
    panel->nextMultiplier = MakeLabel("NextMultiplier", tab, {780.0f, 560.0f}, {240.0f, 90.0f}, 60.0f);
    panel->bar = MakeBar("MultiplierBar", tab, {540.0f, 560.0f}, {300.0f, 40.0f});
    // SetUp binds the rows' skip buttons, so it has to follow the loop that fills MissionTabs.
    panel->SetUp();
    menu.missionPanel = panel;
}

// The hunt's header (time left) over its track: a vertical card list, node 0 at the bottom.
void BuildWeeklyTab(MenuMissions& menu, GameObject* tab) {
    WeeklyHuntData* hunt = tab->AddComponent<WeeklyHuntData>();
    // An opaque backing: the house behind would show through the track's gaps.
    Image* backdrop = Box("Backdrop", tab, {540.0f, 900.0f}, {1000.0f, 1300.0f})->AddComponent<Image>();
    backdrop->color = Color::FromBytes(0x2C, 0x4A, 0x6E);
    backdrop->raycastTarget = false;
    // The header sits left of the track, whose top card may reach past the list's top edge.
    MakeLabel("Title", tab, {240.0f, 1480.0f}, {420.0f, 70.0f}, 48.0f)->text = "Ladybird Hunt";
    hunt->timerText = MakeLabel("TimerText", tab, {240.0f, 1400.0f}, {420.0f, 60.0f}, 40.0f);
    GameObject* list = Box("Track", tab, {540.0f, 850.0f}, {1000.0f, 1200.0f});
    ScrollRect* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = GameObject::Create("Content", list);
    RectTransform* contentRect = content->AddComponent<RectTransform>();
    // Anchor and pivot both sit at the bottom centre, so a greater content height extends upwards
    // and node 0 stays at the bottom. The starting height equals the list's 1200.
    contentRect->anchorMin = contentRect->anchorMax = {0.5f, 0.0f};
    contentRect->pivot = {0.5f, 0.0f};
    contentRect->sizeDelta = {1000.0f, 1200.0f};
    contentRect->SetAnchoredPosition({0.0f, 0.0f});
    scroll->content = contentRect;
    PooledScrollRect* pooled = list->AddComponent<PooledScrollRect>();
    pooled->scrollRect = scroll;
    // 13 cards of two nodes reach node 25, the track's last reward.
    pooled->cardGridSize = {1, 13};
    // Six cards serve all 13 items by being reused. A card is 332 high and the list 1200, so at
    // most five cards are partly or fully in view at once, which leaves one spare. The number k
    // only names the card; the item it shows is given to it later.
    for (int k = 0; k < 6; ++k) pooled->cards.push_back(ProgressTrackCards::Build(*content, k));
    GameObject* marker = GameObject::Create("Ladybird", content);
    RectTransform* markerRect = marker->AddComponent<RectTransform>();
    // The marker is a child of the content, so it scrolls with the cards, and its position is
    // measured from the same bottom centre as theirs.
    markerRect->anchorMin = markerRect->anchorMax = {0.5f, 0.0f};
    markerRect->sizeDelta = {80.0f, 80.0f};
    Image* ladybird = marker->AddComponent<Image>();
    ladybird->sprite = "Ladybird";
    ladybird->color = Color::FromBytes(0xE0, 0x20, 0x20);
    // Keeps the marker from catching touches meant for a claim button or for dragging the list.
    ladybird->raycastTarget = false;
    GameObject* count = GameObject::Create("LadybirdText", marker);
    count->AddComponent<RectTransform>()->sizeDelta = {80.0f, 50.0f};
    hunt->ladybirdText = count->AddComponent<Label>();
    hunt->ladybirdText->fontSize = 34.0f;
    hunt->ladybirdRect = markerRect;
    // The hunt and the menu hold the same pooled list, so a change made through either shows in
    // both.
    hunt->track = pooled;
    menu.weeklyScrollView = pooled;
}

void BuildAwardTab(MenuMissions& menu, GameObject* tab) {
    ScrollRect* scroll = tab->AddComponent<ScrollRect>();
    // The rows hang from the top of the content: row i sits RowHeight(i) below it.
    GameObject* content = Box("Content", tab, {540.0f, 1550.0f}, {1000.0f, 2100.0f});
    RectTransform* contentRect = content->GetComponent<RectTransform>();
    // The pivot moves to the top edge before the position is set, so the position places the
    // content's top. The 650 is half of the tab's height of 1300.
    contentRect->pivot = {0.5f, 1.0f};
    contentRect->SetAnchoredPosition({0.0f, 650.0f});  // its top on the tab's top edge
    scroll->content = contentRect;
    AwardsPanel& awards = menu.awardPanel;
    // The loop appends to awardDatas, so old entries would stay and double the list if it were not
    // emptied first. The rows in awardTabArray are overwritten by index and need no clearing.
    awards.awardDatas.clear();
    for (int k = 0; k < AwardsPanel::AwardCount; ++k) {
        // 1550 is the tab's top edge: its centre at 900 plus half its height, 650. RowHeight is
        // added to that edge to get the row's centre.
        const float y = 1550.0f + AwardsPanel::RowHeight(k);
        GameObject* row = Box("Award" + std::to_string(k + 1), content, {540.0f, y}, {960.0f, 96.0f});
        Image* background = row->AddComponent<Image>();
        AwardsPanel::AwardTab& tabRow = awards.awardTabArray[static_cast<std::size_t>(k)];
        tabRow.awardDescriptiontEvent = MakeLabel("Description", row, {440.0f, y + 18.0f}, {640.0f, 44.0f}, 28.0f);
        tabRow.completionFill = MakeBar("CompletionFill", row, {440.0f, y - 24.0f}, {600.0f, 22.0f});
        tabRow.completionPercentage = MakeLabel("CompletionPercentage", row, {800.0f, y - 24.0f}, {120.0f, 40.0f}, 26.0f);
        tabRow.completedImage = &Picture("CompletedImage", row, {440.0f, y - 24.0f}, {200.0f, 30.0f})->gameObject();
        // A new row shows neither the completed picture nor the collect button until its state is
        // known.
        tabRow.completedImage->SetActive(false);
        tabRow.bigStar = Picture("BigStar", row, {100.0f, y}, {80.0f, 80.0f});
        tabRow.star1 = Picture("Star1", row, {770.0f, y + 22.0f}, {30.0f, 30.0f});
        tabRow.star2 = Picture("Star2", row, {805.0f, y + 22.0f}, {30.0f, 30.0f});
        tabRow.star3 = Picture("Star3", row, {840.0f, y + 22.0f}, {30.0f, 30.0f});
        tabRow.rewardAmountText = MakeLabel("RewardAmountText", row, {900.0f, y + 22.0f}, {100.0f, 40.0f}, 26.0f);
        tabRow.collectRewardButton = MakeButton("CollectRewardButton", row, {920.0f, y - 20.0f}, {150.0f, 60.0f});
        tabRow.collectRewardButton->SetActive(false);
        // A second record of the same row, sharing the bar already stored in tabRow and adding the
        // row object and its background.
        AwardsPanel::AwardData data;
        data.completionFill = tabRow.completionFill;
        data.transform = row;
        data.background = background;
        // The stored position counts from 0 while the object's name counts from 1: "Award1" has
        // awardPos 0.
        data.awardPos = k;
        awards.awardDatas.push_back(data);
    }
    menu.awardScrollView = scroll;
}

}  // namespace

void MissionsSceneBuilder::Build(NMenuManager& menus) {
    MenuMissions* menu = menus.menuMissions.Get();
    GameObject* panel = menu ? menu->Panel.Get() : nullptr;
    // With no menu or no panel nothing is built, and the menu's SetUp is not run either.
    if (!panel) return;
    menu->missionsButton = MakeButton("MissionsButton", panel, {240.0f, 1640.0f}, {280.0f, 100.0f});
    menu->weeklyButton = MakeButton("WeeklyButton", panel, {540.0f, 1640.0f}, {280.0f, 100.0f});
    menu->awardsButton = MakeButton("AwardsButton", panel, {840.0f, 1640.0f}, {280.0f, 100.0f});
    menu->missionTab = Tab("MissionTab", panel);
    menu->weeklyTab = Tab("WeeklyTab", panel);
    menu->awardTab = Tab("AwardTab", panel);
    BuildMissionTab(*menu, &menu->missionTab->gameObject());
    BuildWeeklyTab(*menu, &menu->weeklyTab->gameObject());
    BuildAwardTab(*menu, &menu->awardTab->gameObject());
    // Only the mission tab shows at first.
    for (CanvasGroup* group : {menu->weeklyTab.Get(), menu->awardTab.Get()}) {
        // Transparency alone would hide the tab but leave it taking input. As the tabs overlap, a
        // hidden one that still blocked raycasts could take touches meant for the mission tab.
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // Runs last, so the buttons, tabs, panels and scroll views assigned above are all in place by
    // then.
    menu->SetUp();
}
