/*
 * Follows the medicine pours from a released bottle to the verdict on the recipe. OnBottleUp
 * starts a pour, which is judged against currentSolution and moves currentMedicineStep on. After
 * the third pour the attempt either starts over or ends in a win. Each pour needs its 1.6 second
 * wait, since a release during a pour starts no other.
 */
#include "petcare/FluMinigame.h"

#include "engine/Image.h"
#include "tests/petcare/TreatmentWorld.h"

namespace {
class FluMinigameTest : public TreatmentWorld {
protected:
    // Looked up at the moment of use, because a failed attempt brings a new recipe.
    int Right(const FluMinigame& flu, int step) { return flu.currentSolution[static_cast<std::size_t>(step)]; }
};

TEST_F(FluMinigameTest, AWrongFlavourFirstIsOnlyJudgedAfterTheThirdPour) {
    auto& flu = Begin<FluMinigame>(T::Cold);
    // One flavour further round the list, so it differs from the right one; the modulo wraps the
    // last back to 0.
    flu.OnBottleUp((Right(flu, 0) + 1) % FluMinigame::MedicineCount);
    Wait(1.6f);
    EXPECT_EQ(flu.currentMedicineStep, 1) << "the attempt goes on";
    EXPECT_FALSE(flu.taskCups[0].isCorrect);
    EXPECT_EQ(flu.taskCups[0].passOrFail->sprite, flu.passOrFaileSprites[0]);
    flu.OnBottleUp(Right(flu, 1));
    Wait(1.6f);
    flu.OnBottleUp(Right(flu, 2));
    Wait(1.6f);
    EXPECT_EQ(flu.currentMedicineStep, 0) << "a new attempt";
    EXPECT_FALSE(flu.animating);
    EXPECT_FLOAT_EQ(flu.taskCups[1].passOrFail->color.a, 0.0f) << "marks cleared for the new recipe";
    EXPECT_FLOAT_EQ(flu.resultCupLayers[2]->fillAmount(), 0.0f);
    // Leaves time for a late win to show up, had the failed attempt started one.
    Wait(3.0f);
    EXPECT_FALSE(Won());
}

TEST_F(FluMinigameTest, AReleaseDuringAPourStartsNoSecondPourButSetsTheFlavour) {
    auto& flu = Begin<FluMinigame>(T::Cold);
    const int first = Right(flu, 0);
    const int other = (first + 2) % FluMinigame::MedicineCount;
    flu.OnBottleUp(first);
    Wait(0.5f);
    const float layerMidPour = flu.resultCupLayers[0]->fillAmount();
    EXPECT_GT(layerMidPour, 0.0f);
    // Moved well away from home, so that its return can be told from never having moved.
    flu.medicineRects[static_cast<std::size_t>(other)]->transform().localPosition = Vector3{999, 999, 0};
    flu.OnBottleUp(other);
    EXPECT_EQ(flu.currentMedicineType, static_cast<FluMinigame::MedicineType>(other));
    EXPECT_EQ(flu.medicineRects[static_cast<std::size_t>(other)]->transform().localPosition,
              flu.originalCupPositions[static_cast<std::size_t>(other)])
        << "the released bottle still goes home";
    // 0.5 + 1.1 = 1.6 s since the first release, the usual wait for one pour.
    Wait(1.1f);
    EXPECT_EQ(flu.currentMedicineStep, 1);
    EXPECT_TRUE(flu.taskCups[0].isCorrect) << "the pour in progress was judged on its own flavour";
    // One pour of three fills its layer to a third; the empty second layer shows that the other
    // bottle poured nothing.
    EXPECT_NEAR(flu.resultCupLayers[0]->fillAmount(), 1.0f / 3.0f, 0.02f);
    EXPECT_FLOAT_EQ(flu.resultCupLayers[1]->fillAmount(), 0.0f);
}

TEST_F(FluMinigameTest, ThreeRightPoursFillTheBottleAndReportOneWin) {
    auto& flu = Begin<FluMinigame>(T::Cold);
    for (int step = 0; step < 3; ++step) {
        flu.OnBottleUp(Right(flu, step));
        Wait(1.6f);
    }
    // The last pour is over but the closing animation still runs, and the win is reported only
    // after it.
    EXPECT_TRUE(flu.animating);
    EXPECT_FALSE(Won());
    Wait(2.2f);
    EXPECT_TRUE(Won());
    EXPECT_FALSE(flu.Panel->activeSelf());
    Wait(3.0f);
    // Read three seconds after the win: a second report that paid again would push the total past
    // 10.
    EXPECT_EQ(SaveData::Coins(), 10);
}
}  // namespace
