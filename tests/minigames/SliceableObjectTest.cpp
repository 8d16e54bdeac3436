/*
 * Follows thrown fruit, bombs, the start fruit, the blade and the splats of the fruit game through
 * whole flights and cuts. Most tests start play, throw an object, let time pass and call Cut
 * directly. One test goes through the swipe surface instead, so that the blade's trigger has to
 * find the fruit. Lives, score and play time are read from the shared HUD and game, so each test
 * compares them with values from its own run.
 */
#include "tests/minigames/FruitWorld.h"

using FruitFlight = FruitWorld;
using T = FruitMinigameShotType;


TEST_F(FruitFlight, AnUncutFruitIsMissedAt251SecondsAlsoWhenReused) {
    StartPlay();
    for (int flight = 0; flight < 3; ++flight) {
        SCOPED_TRACE(flight);
        SliceableObject& fruit = Throw(T::Apple);
        const int livesBefore = Hud().lives;
        const float seconds = SecondsInAir(fruit, 5.0f);
        EXPECT_NEAR(seconds, 2.51f, 2 * kFrame);
        // The miss costs exactly one life on each pass, so a reused fruit that still carried state
        // from its last flight would show up here.
        EXPECT_EQ(Hud().lives, livesBefore - 1);
        // The bubble shows where the fruit camera sees the end point's x, inside the screen.
        const Vector3 bubble = Hud().missedFruitBubble->GetTransform().GetPosition();
        const Vector3 seen = Hud().CanvasPoint({1.0f, MenuFruitHUD::MissedBubbleY, FruitMinigameManager::startingZpos});
        EXPECT_NEAR(bubble.x, seen.x, 1e-3f);
        EXPECT_NEAR(bubble.y, seen.y, 1e-3f);
        EXPECT_GT(bubble.x, 540.0f);
        EXPECT_LT(bubble.x, 1080.0f - 60.0f);
        EXPECT_GT(bubble.y, 60.0f);
        EXPECT_LT(bubble.y, 960.0f);
        Wait(1.1f);
        // The same instance flies again.
        EXPECT_EQ(&Throw(T::Apple), &fruit);
        // The throw above only proves the reuse. Switching the object off takes that extra flight
        // out of the air before the next pass counts lives.
        fruit.gameObject().SetActive(false);
        // Keeps at least two lives for the next pass, so its miss cannot take the last one.
        if (Hud().lives <= 1) Hud().lives = 3;
    }
}

TEST_F(FruitFlight, ACutBombStaysWhereItWasCutAndVanishesAboutOnePointSixSecondsLater) {
    StartPlay();
    SliceableObject& bomb = Throw(T::Bomb);
    Wait(0.8f);
    const Vector3 cutAt = bomb.ModelPosition();
    bomb.Cut(BladeAt());
    EXPECT_EQ(Hud().lives, 0);
    EXPECT_TRUE(Game().ended);
    Wait(1.0f);
    EXPECT_NEAR(Vector3::Distance(bomb.ModelPosition(), cutAt), 0.0f, 1e-4f);
    // From 0.55 the parameter needs 0.6 + 0.5 + 0.5 s to pass 1.5.
    const float seconds = 1.0f + SecondsInAir(bomb, 5.0f);
    EXPECT_NEAR(seconds, 1.6f, 2 * kFrame);
}

TEST_F(FruitFlight, TouchesOfACutObjectAreIgnored) {
    StartPlay();
    SliceableObject& fruit = Throw(T::Lemon);
    Wait(0.5f);
    // Four cuts in a row may score once: the first marks the fruit as cut and the others must
    // change nothing.
    for (int i = 0; i < 4; ++i) fruit.Cut(BladeAt());
    Wait(1.1f);
    EXPECT_EQ(Hud().score, 1);

    // The start fruit's halves: a second touch raises no second start, so play time is not reset.
    Game().restart.Raise();
    Frames(1);
    // Taken before the first cut of the start fruit, so the count may rise by one in total over
    // both cuts.
    const int games = TempData::totalFruitGames;
    Game().tutorialFruit->Cut(BladeAt());
    Wait(2.5f);
    const float played = Game().currentTime;
    Game().tutorialFruit->Cut(BladeAt());
    Wait(0.5f);
    EXPECT_EQ(TempData::totalFruitGames, games + 1);
    // A second start would set the time back to about the half second just waited, well below the
    // value read after 2.5 s.
    EXPECT_GT(Game().currentTime, played);
    EXPECT_FALSE(Game().ended);
}

TEST_F(FruitFlight, TheStartFruitStandsStillUntilCut) {
    TutorialFruit& start = *Game().tutorialFruit.Get();
    const Vector3 at = start.ModelPosition();
    Wait(5.0f);
    EXPECT_TRUE(start.transformToMove->activeSelf());
    EXPECT_NEAR(Vector3::Distance(start.ModelPosition(), at), 0.0f, 1e-5f);
    start.Cut(BladeAt());
    // The cut swaps models: the whole fruit is switched off and its halves are switched on in the
    // same call, before any frame runs.
    EXPECT_FALSE(start.transformToMove->activeSelf());
    EXPECT_TRUE(start.fruitPart1->gameObject().activeSelf());
    Wait(0.5f);
    // The halves fly apart.
    EXPECT_GT(Vector3::Distance(start.fruitPart1->transform().GetPosition(), start.fruitPart2->transform().GetPosition()), 0.5f);
}

TEST_F(FruitFlight, ADragAfterTheEndDoesNotMoveTheBlade) {
    Blade& blade = *Game().blade.Get();
    blade.PointerDown({100.0f, 100.0f});
    const Vector3 before = blade.transform().GetPosition();
    blade.Drag({500.0f, 900.0f});
    EXPECT_GT(Vector3::Distance(blade.transform().GetPosition(), before), 0.5f);
    EXPECT_NEAR(blade.transform().GetPosition().z, -2.0f, 1e-5f);
    // From here the blade must ignore drags although no new press came; the position is taken
    // after the stop, so only the later drag could change it.
    blade.StopInput();
    const Vector3 stopped = blade.transform().GetPosition();
    blade.Drag({100.0f, 100.0f});
    EXPECT_NEAR(Vector3::Distance(blade.transform().GetPosition(), stopped), 0.0f, 1e-5f);
}

TEST_F(FruitFlight, ABladeSweptThroughAFruitCutsItThroughTheTriggerPass) {
    StartPlay();
    SliceableObject& fruit = Throw(T::Pear);
    Wait(0.6f);
    Camera& camera = *Game().cam.Get();
    // The press lands where the camera shows the fruit at this moment, so the blade is placed on
    // it without any call to Cut.
    const Vector3 p = camera.WorldToScreenPoint(fruit.ModelPosition());
    SwipeInputButton& surface = *Hud().swipeButton.Get();
    PointerEventData e;
    e.position = {p.x, p.y};
    surface.OnPointerDown(e);
    // Gives the trigger pass frames to run in; the press alone is not expected to cut anything.
    Frames(2);
    EXPECT_TRUE(fruit.wasCut);
    EXPECT_EQ(Hud().score, 1);
}

TEST_F(FruitFlight, SplatsTakeTheKindsColourAndABusySplatIsNeverTaken) {
    Hud().ShowSplat(T::Mango, {1.0f, 2.0f, -2.0f});
    const Splat& first = *Hud().splats[0].Get();
    // Where the camera shows the cut: right of the middle, in the upper half of the canvas.
    const Vector3 at = first.transform().GetPosition();
    EXPECT_NEAR(at.x, Hud().CanvasPoint({1.0f, 2.0f, -2.0f}).x, 1e-3f);
    EXPECT_GT(at.x, 540.0f);
    EXPECT_LT(at.x, 1080.0f);
    EXPECT_GT(at.y, 960.0f);
    EXPECT_LT(at.y, 1920.0f);
    EXPECT_FALSE(first.ready);
    EXPECT_FLOAT_EQ(first.color.g, 0.92f);
    // This makes one call more than there are splats. With 5 splats, i runs from 1 to 6: four
    // calls fill the free ones and two find all of them busy.
    for (std::size_t i = 1; i < Hud().splats.size() + 2; ++i) Hud().ShowSplat(T::Apple, {0.0f, 0.0f, 0.0f});
    // Still mango's green value, so the surplus apple calls did not recolour the splat that was
    // already showing.
    EXPECT_FLOAT_EQ(first.color.g, 0.92f);
    for (const Ref<Splat>& s : Hud().splats) EXPECT_FALSE(s->ready);
    Wait(6.1f);
    for (const Ref<Splat>& s : Hud().splats) EXPECT_TRUE(s->ready);
    EXPECT_FLOAT_EQ(first.splatImg->color.a, 0.0f);
}
