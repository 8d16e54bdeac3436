/*
 * Checks the run-end panel of the daily word, its letters, countdown, reward tab and come-back
 * message, against a real word manager. The fixture builds both in an empty scene. A test moves
 * the manager on by placing and awarding letters, then has the panel redraw with UpdateTabs, or
 * steps the engine so that the countdown rewrites itself. Saved values, the shared "now" and the
 * pass flag are global state, so they are set before the step that reads them.
 */
#include "events/DailyTaskPanel2.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "events/DailyTaskLetter.h"
#include "events/DailyTaskManager.h"
#include "tests/EmptyTestScene.h"

namespace {
using namespace std::chrono;
constexpr float Frame = 1.0f / 60.0f;

Clock::Instant At(int y, unsigned m, unsigned d, int h, int mi = 0, int s = 0) {
    return sys_days{year{y} / m / d} + hours{h} + minutes{mi} + seconds{s};
}

// The run-end panel over a manager playing "Cat" on the first day of its streak.
class WordPanel : public ::testing::Test {
protected:
    // The clock and the stored word come before the manager, which takes its word from the store
    // when it is created. The stored start lies an hour before "now" on the same date, so no day
    // of the streak has passed.
    void SetUp() override {
        TempData::loadedCloudSave = true;
        ASSERT_TRUE(LoadEmptyTestScene(engine, Frame));
        SetNow(At(2026, 3, 10, 9));
        SaveData::SetCurrentMissionA(0);
        SaveData::SetCurrentMissionB(1);
        SaveData::SetCurrentMissionC(3);
        SaveData::SetDailyWordCurrentWord("Cat");
        SaveData::SetString("StartingDate", "10/03/2026 08:00:00");
        words = GameObject::Create("DailyTaskManager")->AddComponent<DailyTaskManager>();
        GameObject* parent = GameObject::Create("DailyTask");
        parent->AddComponent<RectTransform>()->sizeDelta = {800.0f, 150.0f};
        panel = DailyTaskPanel2::Build(*parent, 540.0f, 1100.0f);
    }
    void SetNow(Clock::Instant now) {
        Clock::Set(now);
        TempData::cachedNow = now;
    }
    static bool Shown(const Ref<GameObject>& go) { return go->activeSelf(); }
    // A label or picture is judged by the object that carries it.
    template <typename T>
    static bool Shown(const Ref<T>& c) { return c->gameObject().activeSelf(); }
    // Finds the next letter of the word. Placing comes first, and three calls complete "Cat", the
    // last of which pays the day.
    void Find() {
        words->NoteLetterPlaced();
        words->AwardLetter();
    }
    Engine engine;
    DailyTaskManager* words = nullptr;
    DailyTaskPanel2* panel = nullptr;
};
}  // namespace

TEST_F(WordPanel, AWordInPlayShowsItsFoundLettersAndTheDayItPays) {
    Find();
    panel->UpdateTabs();
    EXPECT_EQ(panel->backText->text, "Cat");
    // The whole word is in the text, but the tag sets the alpha to zero from there on, so "at" is
    // there unseen.
    EXPECT_EQ(panel->lettersLabel->text, "C<alpha=#00>at");
    EXPECT_TRUE(Shown(panel->lettersHolder));
    EXPECT_TRUE(Shown(panel->timeLeftText));
    EXPECT_FALSE(Shown(panel->comeBackTomorrow));
    // The streak counts its days from 0, the tab from 1.
    EXPECT_EQ(panel->tab.primaryArgument, 1);
    EXPECT_EQ(panel->tab.dayText->text, "Day 1");
    // Day 1 pays 300 coins: one item.
    EXPECT_TRUE(Shown(panel->tab.rewardPictures[0]));
    EXPECT_EQ(panel->tab.rewardPictures[0]->sprite, "Rewards/Coins");
    EXPECT_EQ(panel->tab.amounts[0]->text, "300");
    EXPECT_FALSE(Shown(panel->tab.rewardPictures[1]));
    EXPECT_FALSE(Shown(panel->tab.doneMark));
    // With the pass, the day's two items.
    TempData::HasPlayPassOrSub = true;
    panel->UpdateTabs();
    EXPECT_TRUE(Shown(panel->tab.rewardPictures[1]));
    EXPECT_EQ(panel->tab.rewardPictures[1]->sprite, "Rewards/Gems");
    EXPECT_EQ(panel->tab.amounts[1]->text, "1");
    // The flag is static and outlives the fixture, so it is put back by hand.
    TempData::HasPlayPassOrSub = false;
}

TEST_F(WordPanel, TheDoneWordOfTheFirstDayShowsComeBackTomorrowAndADoneTab) {
    Find();
    Find();
    Find();
    words->CheckForWordReset();  // tomorrow's word, its letters waiting
    // The check has already cleared the collected flag, so the panel must know a finished day by
    // something else.
    ASSERT_FALSE(SaveData::CollectedDailyWord());
    panel->UpdateTabs();
    EXPECT_FALSE(Shown(panel->lettersLabel));
    EXPECT_FALSE(Shown(panel->lettersHolder));
    EXPECT_FALSE(Shown(panel->timeLeftText));
    EXPECT_TRUE(Shown(panel->comeBackTomorrow));
    EXPECT_TRUE(Shown(panel->tab.doneMark));
    EXPECT_FALSE(Shown(panel->tab.rewardPictures[0]));
    // The amount is emptied, while its picture is hidden.
    EXPECT_TRUE(panel->tab.amounts[0]->text.empty());
    EXPECT_FLOAT_EQ(panel->tab.background->color.r, 0.7f);
    EXPECT_FLOAT_EQ(panel->tab.background->color.a, 1.0f);
}

TEST_F(WordPanel, TheTimeLeftIsRewrittenWhenItsSecondChanges) {
    SetNow(At(2026, 3, 10, 23, 59, 50));
    engine.Step(Frame);
    EXPECT_EQ(panel->timeLeftText->text, "00:00:10");
    // A marker text: if the next step wrote the label again, "kept" would be gone.
    panel->timeLeftText->text = "kept";
    engine.Step(Frame);
    EXPECT_EQ(panel->timeLeftText->text, "kept") << "the same second is not written again";
    SetNow(At(2026, 3, 10, 23, 59, 51));
    engine.Step(Frame);
    EXPECT_EQ(panel->timeLeftText->text, "00:00:09");
}

TEST_F(WordPanel, APlacedLetterWearsItsOwnPicture) {
    GameObject* model = GameObject::Create("PetTag");
    DailyTaskManager::ShowLetterPicture(*model, "Letters/C");
    DailyTaskManager::ShowLetterPicture(*model, "Letters/a");
    ASSERT_EQ(model->GetComponents<DailyTaskLetter>().size(), 1u) << "a reused model keeps one material";
    EXPECT_EQ(model->GetComponent<DailyTaskLetter>()->LetterMaterial.mainTexture, "Letters/a");
}
