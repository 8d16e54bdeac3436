/*
 * Builds and refreshes the daily-word panel from the state of DailyTaskManager. Build creates the
 * parts once and keeps references to them; UpdateTabs refreshes the letters first and then the day
 * tab, while UpdateLetters can also be called alone. Whether letters may be placed today decides
 * between the word with its countdown and the come-back-tomorrow line. The countdown runs by
 * itself in Update. Without a manager the two refresh methods leave the texts as they are.
 */
#include "events/DailyTaskPanel2.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "events/DailyTaskManager.h"
#include "frontend/MenuSceneBuilder.h"

namespace {
// Centres are canvas positions, not offsets from the parent: nested parts below are given the same
// kind of coordinates as their holders.
GameObject* Box(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    return MenuSceneBuilder::ScreenBox(name, parent, centre, size);
}

Label* MakeLabel(const char* name, GameObject* parent, Vector2 centre, Vector2 size, float fontSize) {
    Label* label = Box(name, parent, centre, size)->AddComponent<Label>();
    label->fontSize = fontSize;
    return label;
}

// The object's name doubles as its sprite name, so renaming a part changes its picture. Touches
// pass through, as these images are only decoration.
Image* MakeImage(const char* name, GameObject* parent, Vector2 centre, Vector2 size, Color color) {
    Image* image = Box(name, parent, centre, size)->AddComponent<Image>();
    image->sprite = name;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

void Show(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.Get()) g->SetActive(shown);
}
// Switches the component's whole game object, so its children appear and vanish with it.
template <typename T>
void Show(const Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject().SetActive(shown);
}

// 0.7 grey, the tint of a done day, keeping the colour's alpha.
Color Greyed(Color c) { return Color(0.7f, 0.7f, 0.7f, c.a); }

// One reward item of a day: its picture and amount.
std::vector<std::pair<const char*, int>> Items(const DailyTaskManager::DayReward& reward) {
    // The order decides which place an item gets on the tab. The tab has two places, and no row of
    // the ladder holds more than two kinds: 1300 coins with 7 shields gives coins first, then the
    // shield.
    std::vector<std::pair<const char*, int>> items;
    if (reward.coins) items.emplace_back("Rewards/Coins", reward.coins);
    if (reward.gems) items.emplace_back("Rewards/Gems", reward.gems);
    if (reward.headStarts) items.emplace_back("Rewards/HeadStart", reward.headStarts);
    if (reward.shields) items.emplace_back("Rewards/Shield", reward.shields);
    return items;
}
}  // namespace

DailyTaskPanel2* DailyTaskPanel2::Build(GameObject& parent, float x, float y) {
    DailyTaskPanel2* panel = parent.AddComponent<DailyTaskPanel2>();
    // The tab on the left, the word and its lines on the right.
    const float tabX = x - 260.0f, wordX = x + 120.0f;
    DayTab& tab = panel->tab;
    tab.background = MakeImage("DayTab", &parent, {tabX, y}, {240.0f, 140.0f}, Color(0.2f, 0.45f, 0.8f, 1.0f));
    GameObject* tabObject = &tab.background->gameObject();
    tab.title = MakeLabel("TabTitle", tabObject, {tabX, y + 48.0f}, {230.0f, 40.0f}, 30.0f);
    tab.dayText = MakeLabel("DayText", tabObject, {tabX, y + 12.0f}, {230.0f, 40.0f}, 32.0f);
    for (std::size_t k = 0; k < 2; ++k) {
        // The two items sit 55 to either side of the tab's centre, each with its picture on the
        // left and its amount on the right. For x = 0 the tab is at -260, the first item at -315,
        // its picture at -340 and its amount at -293.
        const float itemX = tabX - 55.0f + 110.0f * static_cast<float>(k);
        tab.rewardPictures[k] = MakeImage(k == 0 ? "RewardPicture1" : "RewardPicture2", tabObject, {itemX - 25.0f, y - 40.0f},
                                          {40.0f, 40.0f}, Color::white());
        tab.amounts[k] = MakeLabel(k == 0 ? "Amount1" : "Amount2", tabObject, {itemX + 22.0f, y - 40.0f}, {70.0f, 40.0f}, 28.0f);
    }
    tab.doneMark = &MakeImage("DoneMark", tabObject, {tabX + 90.0f, y + 45.0f}, {44.0f, 44.0f}, Color(0.3f, 0.85f, 0.3f, 1.0f))->gameObject();
    tab.doneMark->SetActive(false);

    panel->lettersHolder = Box("LettersHolder", &parent, {wordX, y + 25.0f}, {460.0f, 80.0f});
    // The dim full word and the bright found letters share one box and font size, so each found
    // letter lies exactly on its dim counterpart. A change to one has to be made to the other.
    panel->backText = MakeLabel("BackText", panel->lettersHolder.Get(), {wordX, y + 25.0f}, {460.0f, 80.0f}, 64.0f);
    panel->backText->color = Color(1.0f, 1.0f, 1.0f, 0.35f);
    panel->lettersLabel = MakeLabel("LettersLabel", &parent, {wordX, y + 25.0f}, {460.0f, 80.0f}, 64.0f);
    panel->lettersLabel->color = Color(1.0f, 0.85f, 0.2f, 1.0f);
    panel->timeLeftText = MakeLabel("TimeLeftText", &parent, {wordX, y - 45.0f}, {460.0f, 44.0f}, 34.0f);
    Label* tomorrow = MakeLabel("ComeBackTomorrow", &parent, {wordX, y}, {460.0f, 80.0f}, 40.0f);
    tomorrow->text = Localization::Get("DailyWordTomorrow");
    panel->comeBackTomorrow = &tomorrow->gameObject();
    // Hidden until UpdateLetters finds that no letters may be placed, since it overlaps the word
    // and the countdown.
    panel->comeBackTomorrow->SetActive(false);
    return panel;
}

void DailyTaskPanel2::UpdateLetters() {
    const DailyTaskManager* words = DailyTaskManager::Manager.Get();
    if (!words) return;
    const bool available = words->WordAvailable();
    Show(lettersLabel, available);
    Show(lettersHolder, available);
    Show(timeLeftText, available);
    Show(comeBackTomorrow, !available);
    const bool firstDay = words->daysSinceStarting == 0;
    if (available) {
        if (Label* back = backText.Get()) back->text = words->currentWord;
        if (Label* letters = lettersLabel.Get()) letters->text = words->GetCurrentProgress();
        // Takes back the mark that ShowTabDone set, for a streak that has started over.
        if (firstDay) Show(tab.doneMark, false);
    } else if (firstDay) {
        ShowTabDone();
    }
}

// May run twice in one refresh, from UpdateLetters and then from UpdateTabs. The grey is a fixed
// value, not a factor, so the second call does not darken the tab further.
void DailyTaskPanel2::ShowTabDone() {
    if (Image* back = tab.background.Get()) back->color = Greyed(back->color);
    if (Label* day = tab.dayText.Get()) day->color = Greyed(day->color);
    for (const Ref<Label>& amount : tab.amounts)
        if (Label* a = amount.Get()) a->text.clear();
    for (const Ref<Image>& picture : tab.rewardPictures) Show(picture, false);
    Show(tab.doneMark, true);
}

void DailyTaskPanel2::UpdateTabs() {
    UpdateLetters();
    const DailyTaskManager* words = DailyTaskManager::Manager.Get();
    if (!words) return;
    // daysSinceStarting counts from 0, while the title and the reward ladder count from 1.
    const int day = words->daysSinceStarting + 1;
    tab.primaryArgument = day;
    if (Label* title = tab.title.Get()) title->text = Localization::Format("TimeToday", {{"primaryArgument", std::to_string(day)}});
    // Once the word is collected, only the title and the letters are refreshed; the tab's day text
    // and rewards stay as they were.
    if (SaveData::CollectedDailyWord()) return;
    // Today's word is done (its reward paid): the tab shows the day as done, not as still to earn.
    if (!words->WordAvailable()) {
        ShowTabDone();
        return;
    }
    if (Label* dayText = tab.dayText.Get()) dayText->text = "Day " + std::to_string(day);
    // The thirtieth word's tab shows the ladder's last day whatever the streak's start.
    const DailyTaskManager::DayReward reward =
        DailyTaskManager::RewardForDay(words->currentDay == DailyTaskManager::StreakLength - 1 ? DailyTaskManager::StreakLength : day,
                                       TempData::HasPlayPassOrSub);
    const std::vector<std::pair<const char*, int>> items = Items(reward);
    // Goes over both places even when the day has one reward, so that an item left from an earlier
    // day is cleared. Day 6 of the standard column, 1 headstart, fills the first place and empties
    // the second.
    for (std::size_t k = 0; k < 2; ++k) {
        const bool shown = k < items.size();
        Show(tab.rewardPictures[k], shown);
        if (Image* picture = tab.rewardPictures[k].Get(); picture && shown) picture->sprite = items[k].first;
        if (Label* amount = tab.amounts[k].Get()) amount->text = shown ? std::to_string(items[k].second) : std::string();
    }
}

void DailyTaskPanel2::Update() {
    Label* label = timeLeftText.Get();
    if (!label) return;
    const long long second = std::chrono::duration_cast<std::chrono::seconds>(TempData::cachedNow.time_since_epoch()).count();
    // Update runs far more often than the text changes, so the string is built once per second.
    // shownSecond starts at -1, which lets the first call write the text.
    if (second == shownSecond) return;
    shownSecond = second;
    label->text = DailyTaskManager::TimeLeftText(TempData::cachedNow);
}
