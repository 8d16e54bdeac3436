/*
 * Covers the missions screen from the text of a single row up to whole panels: mission rows, the
 * rank-up after a skipped mission, sliding between tabs, and the award rows with their stars and
 * order. Most tests build the widgets by hand, assign them to the fields a scene would normally
 * fill, call the method under test and read the widgets back. Missions and awards keep their
 * progress in static state and in SaveData, so progress is added before a panel is shown or
 * refreshed. Animated steps are checked twice, once part way and once after the end.
 */
#include "events/MenuMissions.h"

#include <gtest/gtest.h>

#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/Slider.h"
#include "events/Mission.h"
#include "events/MissionPanel.h"
#include "events/MissionTabObject.h"
#include "tests/EmptyTestScene.h"

namespace {

// The scene and each step use the same frame length, so frame counts convert directly to seconds:
// 60 are one.
constexpr float Frame = 1.0f / 60.0f;

class MissionsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::loadedCloudSave = true;  // coins are written, not queued
        TempData::deltaTime = Frame;
        ASSERT_TRUE(LoadEmptyTestScene(engine, Frame));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(Frame);
    }
    static Label* NewLabel(const char* name, GameObject* parent) {
        return GameObject::Create(name, parent)->AddComponent<Label>();
    }
    // A row with every part, under its own object.
    static MissionTabObject NewRow(GameObject* parent) {
        // Each part gets its own object, so a test can see which ones the row switches on or off.
        // The skip object also carries a Button component, as a real one would.
        MissionTabObject row;
        row.completionTick = GameObject::Create("Tick", parent);
        row.progressBar = GameObject::Create("Bar", parent)->AddComponent<Slider>();
        row.rewardText = NewLabel("Reward", parent);
        row.progress = NewLabel("Progress", parent);
        row.skipMissionButton = GameObject::Create("Skip", parent);
        row.skipMissionButton->AddComponent<Button>();
        row.descriptionEvent = NewLabel("Description", parent);
        return row;
    }
    Engine engine;
};

// Progress is a float but is shown rounded: 1234.5 becomes 1,235 and 999.4 becomes 999, so the row
// does not read as finished at 999.4 of 1,000. The goal gets the same separators.
TEST(MissionTabObject, ProgressShowsWholeNumbersWithThousandsSeparators) {
    EXPECT_EQ(MissionTabObject::ProgressText(1234.5f, 2000), "1,235/2,000");
    EXPECT_EQ(MissionTabObject::ProgressText(0.0f, 500), "0/500");
    EXPECT_EQ(MissionTabObject::ProgressText(999.4f, 1000), "999/1,000");
}

// Goes through the whole mission list, so a mission added without its text fails here by name and
// key. The goal is filled in by the call and not needed for this check.
TEST(MissionTabObject, EveryRowOfTheLadderHasItsDescription) {
    Localization::ResetForTests();
    for (const Mission& mission : Mission::MissionList()) {
        int goal = 0;
        const std::string key = Mission::GenerateDescriptionFromMission(mission, goal);
        EXPECT_TRUE(Localization::Has(key)) << mission.Name() << ": " << key;
    }
}

// The tick and the reward are opposites that depend on completion alone. The skip needs an open
// mission and no pass, so the pass hides it while the reward stays.
TEST_F(MissionsScreenTest, ARowShowsTheSkipOnlyWhileOpenAndWithoutThePass) {
    struct Case {
        const char* what;
        float progress;
        bool pass;
        bool tick, reward, skip;
    };
    const Case cases[] = {
        {"open", 10.0f, false, false, true, true},
        {"open with the pass", 10.0f, true, false, true, false},
        {"complete", 500.0f, false, true, false, false},
    };
    for (const Case& c : cases) {
        GameObject* holder = GameObject::Create("Row");
        MissionTabObject row = NewRow(holder);
        TempData::HasPlayPassOrSub = c.pass;
        // The goal is 500 coins and the reward 100, so 10 leaves the mission open and 500
        // completes it.
        Mission mission(0, MissionType::CollectCoins, 500, 100, false);
        mission.SetIsComplete(c.progress >= 500.0f);
        // A complete mission also has 500 written to the save under its own key, so that the
        // stored value agrees with the completed state.
        if (c.progress < 500.0f) mission.SetProgress(c.progress);
        else SaveData::SetInt(mission.ProgressCheck(), 500), mission.SetProgress(500.0f);
        row.UpdateWithMission(mission, true);
        EXPECT_EQ(row.completionTick->activeSelf(), c.tick) << c.what;
        EXPECT_EQ(row.rewardText->gameObject().activeSelf(), c.reward) << c.what;
        EXPECT_EQ(row.skipMissionButton->activeSelf(), c.skip) << c.what;
        // The reward text is filled in even for the complete row, where its object is hidden.
        EXPECT_EQ(row.rewardText->text, "<sprite=1> 100") << c.what;
    }
    // The pass flag is static, so it is put back for the tests that follow.
    TempData::HasPlayPassOrSub = false;
}

// The closing entry is no real mission: it shows as done, with no bar, reward or skip to act on,
// but the description must still say something.
TEST_F(MissionsScreenTest, TheLastRowOfTheLadderShowsNoMoreMissions) {
    GameObject* holder = GameObject::Create("Row");
    MissionTabObject row = NewRow(holder);
    Mission last(62, MissionType::NoMoreMissions, 1, 0, false);
    row.UpdateWithMission(last, true);
    EXPECT_TRUE(row.completionTick->activeSelf());
    EXPECT_FALSE(row.progressBar->gameObject().activeSelf());
    EXPECT_FALSE(row.skipMissionButton->activeSelf());
    EXPECT_FALSE(row.rewardText->gameObject().activeSelf());
    EXPECT_NE(row.descriptionEvent->text, "");
}

TEST_F(MissionsScreenTest, SkippingTheLastOpenRowPaysThenFillsAndShowsTheNextRank) {
    Mission::LoadAll();
    Mission::UpdateCurrentMissionSet();
    // These amounts complete two of the three missions of the first set and leave slot 2 open, so
    // that one skip finishes the set.
    Mission::AddProgressToMissions(MissionType::CollectCoins, 500.0f);
    Mission::AddProgressToMissions(MissionType::RunDistance, 1000.0f);
    GameObject* tab = GameObject::Create("MissionTab");
    MissionPanel* panel = tab->AddComponent<MissionPanel>();
    for (MissionTabObject& row : panel->MissionTabs) row = NewRow(GameObject::Create("Row", tab));
    panel->currentMultiplier = NewLabel("Current", tab);
    panel->nextMultiplier = NewLabel("Next", tab);
    panel->bar = GameObject::Create("Bar", tab)->AddComponent<Slider>();
    panel->Show();
    EXPECT_EQ(panel->currentMultiplier->text, "x3");
    const int coins = SaveData::Coins();

    // The advert's answer acts on these two fields, so they are set by hand in place of a press on
    // the skip button.
    panel->currentMissionToSkip = Mission::SlotValue(2);
    panel->currentMissionTab = 2;
    panel->OnAdRewarded(RewardedVideoType::GallowinSkipRewarded);  // another advert's answer
    EXPECT_EQ(SaveData::Coins(), coins);
    // With the right advert but an inactive panel nothing may be paid. The panel is then shown
    // again, so the next answer is the first that counts.
    tab->SetActive(false);
    panel->OnAdRewarded(RewardedVideoType::MissionSkipAd);  // a hidden panel does not act
    EXPECT_EQ(SaveData::Coins(), coins);
    tab->SetActive(true);

    // The reward of 100 and the hidden skip button come at once, before the bar starts to matter;
    // the rank follows later.
    panel->OnAdRewarded(RewardedVideoType::MissionSkipAd);
    EXPECT_EQ(SaveData::Coins(), coins + 100);
    EXPECT_FALSE(panel->MissionTabs[2].skipMissionButton->activeSelf());
    // The bar takes half a second to fill, so it stands near 0.5 here. The rank must still be 1,
    // because the rows are refilled for the next set only once the bar is full.
    Frames(15);  // a quarter second: the bar half full, the rows not yet refilled
    EXPECT_NEAR(panel->bar->value(), 0.5f, 0.05f);
    EXPECT_TRUE(panel->Animating());
    EXPECT_EQ(Mission::currentRank, 1);
    // Forty-five frames in all, 0.75 seconds, are past the fill. The first set used missions 0 to
    // 2, so slot 0 now holds mission 3, with its own goal of 20 and no progress.
    Frames(30);
    EXPECT_FALSE(panel->Animating());
    EXPECT_EQ(Mission::currentRank, 2);
    EXPECT_EQ(Mission::SlotValue(0), 3);
    EXPECT_EQ(panel->currentMultiplier->text, "x5");
    EXPECT_EQ(panel->MissionTabs[0].progress->text, "0/20");
}

// Takes the mission tab's resting position after SetUp and compares with it twice: after a press
// that must do nothing and after a full slide away.
TEST_F(MissionsScreenTest, TheOpenTabPressedAgainMovesNothingAndAnotherTabSlidesIn) {
    GameObject* menuObject = GameObject::Create("MenuMissions");
    MenuMissions* menu = menuObject->AddComponent<MenuMissions>();
    CanvasGroup* groups[3];
    const char* names[] = {"MissionTab", "WeeklyTab", "AwardTab"};
    for (int i = 0; i < 3; ++i) groups[i] = GameObject::Create(names[i], menuObject)->AddComponent<CanvasGroup>();
    menu->missionTab = groups[0];
    menu->weeklyTab = groups[1];
    menu->awardTab = groups[2];
    menu->SetUp();
    const Vector3 rest = groups[0]->gameObject().GetTransform().localPosition;
    menu->MissionOnClick();
    // Five frames are far too few to finish a slide, so a slide started by mistake would be caught
    // in the middle, away from the resting position.
    Frames(5);
    EXPECT_EQ(menu->currentTab, CurrentMissionsTab::Missions);
    EXPECT_EQ(groups[0]->gameObject().GetTransform().localPosition, rest);

    menu->AwardsOnClick();
    // The current tab and the open group change with the press itself and do not wait for the
    // slide.
    EXPECT_EQ(menu->currentTab, CurrentMissionsTab::Awards);
    EXPECT_EQ(menu->openTab.Get(), groups[2]);
    Frames(60);  // past the slide
    EXPECT_FLOAT_EQ(groups[2]->alpha, 1.0f);
    EXPECT_FLOAT_EQ(groups[0]->alpha, 0.0f);
    // A hidden tab has zero alpha but still exists on the screen, so it must also stop taking
    // presses meant for the tab above it.
    EXPECT_FALSE(groups[0]->blocksRaycasts);
    EXPECT_EQ(groups[0]->gameObject().GetTransform().localPosition, rest);  // back in place, hidden
}

// A level lights that many stars, and the big star takes the colour of the latest one. Level 2
// gives bronze, silver and white with a silver big star, and the reward shown is the one for the
// next level, 3. At level 3 nothing is left to earn, so the text is empty and the done mark
// replaces the bar.
TEST(AwardRows, StarsByLevel) {
    const Color white = Color::white();
    const Color bronze = AwardsPanel::AwardTab::star1Col;
    // The first star's colour is static, while the other two belong to an instance, so one is made
    // just to read them.
    AwardsPanel::AwardTab probe;
    const Color silver = probe.star2Col, gold = probe.star3Col;
    struct Case {
        int level;
        const char* reward;
        Color big, s1, s2, s3;
        bool completed;
    };
    const Case cases[] = {
        {0, "<sprite=0> 1", white, white, white, white, false},
        {1, "<sprite=0> 2", bronze, bronze, white, white, false},
        {2, "<sprite=0> 3", silver, bronze, silver, white, false},
        {3, "", gold, bronze, silver, gold, true},
    };
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    for (const Case& c : cases) {
        AwardsPanel::AwardTab row;
        GameObject* go = GameObject::Create("Row");
        row.rewardAmountText = GameObject::Create("Reward", go)->AddComponent<Label>();
        row.bigStar = GameObject::Create("Big", go)->AddComponent<Image>();
        row.star1 = GameObject::Create("S1", go)->AddComponent<Image>();
        row.star2 = GameObject::Create("S2", go)->AddComponent<Image>();
        row.star3 = GameObject::Create("S3", go)->AddComponent<Image>();
        row.completedImage = GameObject::Create("Done", go);
        row.completionFill = GameObject::Create("Fill", go)->AddComponent<Slider>();
        row.SetStars(c.level);
        EXPECT_EQ(row.rewardAmountText->text, c.reward) << c.level;
        EXPECT_EQ(row.bigStar->color, c.big) << c.level;
        EXPECT_EQ(row.star1->color, c.s1) << c.level;
        EXPECT_EQ(row.star2->color, c.s2) << c.level;
        EXPECT_EQ(row.star3->color, c.s3) << c.level;
        EXPECT_EQ(row.completedImage->activeSelf(), c.completed) << c.level;
        EXPECT_EQ(row.completionFill->gameObject().activeSelf(), !c.completed) << c.level;
    }
}

// Three awards are put into different states and the rest stay untouched, then the order, layout
// and collecting are checked in one pass. A collectable award must come first and a finished gold
// one last.
TEST_F(MissionsScreenTest, AwardRowsSortCollectableFirstGoldLastAndCollectOnce) {
    AwardsPanel awards;
    GameObject* content = GameObject::Create("Content");
    for (int k = 0; k < AwardsPanel::AwardCount; ++k) {
        GameObject* row = GameObject::Create("Award" + std::to_string(k + 1), content);
        AwardsPanel::AwardTab& tab = awards.awardTabArray[static_cast<std::size_t>(k)];
        tab.completionFill = GameObject::Create("Fill", row)->AddComponent<Slider>();
        tab.collectRewardButton = GameObject::Create("Collect", row);
        tab.collectRewardButton->AddComponent<Button>();
        AwardsPanel::AwardData data;
        data.completionFill = tab.completionFill;
        data.transform = row;
        data.background = row->AddComponent<Image>();
        // Sorting moves the entries of awardDatas, so each keeps the number of its award here.
        // Afterwards this number, not the place in the list, tells which award a row shows.
        data.awardPos = k;
        awards.awardDatas.push_back(data);
    }
    AwardsPanel::SetAwardLevel(Awards::RegularRunner, 3);                  // gold: last
    awards.CheckCompletion(Awards::MagnetMad, 8.0f);                       // collectable: first
    awards.CheckCompletion(Awards::CoinCollector, 500.0f);                 // part way
    // UpdateTabs comes before SortPanels, so the rows are brought up to date with the new progress
    // before their order is decided.
    awards.UpdateTabs();
    awards.SortPanels();
    EXPECT_EQ(awards.awardDatas.front().awardPos, static_cast<int>(Awards::MagnetMad));
    EXPECT_EQ(awards.awardDatas.back().awardPos, static_cast<int>(Awards::RegularRunner));
    for (std::size_t i = 0; i < awards.awardDatas.size(); ++i) {
        const AwardsPanel::AwardData& data = awards.awardDatas[i];
        // Rows are placed by sorted position, 102 apart from -240 downwards: the third, at i = 2,
        // sits at -444. The background alternates by the same position, so the stripes stay
        // regular whatever the order.
        EXPECT_FLOAT_EQ(data.transform->GetTransform().localPosition.y, -240.0f - 102.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(data.background->color.a, i % 2 == 0 ? 0.35f : 0.0f);
    }
    // awardTabArray is not sorted and is still indexed by award, unlike awardDatas.
    GameObject* collect = awards.awardTabArray[static_cast<std::size_t>(Awards::MagnetMad)].collectRewardButton.Get();
    ASSERT_TRUE(collect->activeSelf());
    const int gems = SaveData::Gems();
    Button* button = collect->GetComponent<Button>();
    // The first press pays the one gem of level 0, raises the award to level 1 and hides the
    // button. The second reaches the same handler directly, hidden or not, and must pay nothing.
    button->onClick.Raise();
    button->onClick.Raise();  // a second press in the same frame
    EXPECT_EQ(SaveData::Gems(), gems + 1);
    EXPECT_FALSE(collect->activeSelf());
    EXPECT_EQ(AwardsPanel::GetAwardLevel(Awards::MagnetMad), 1);
}

}  // namespace
