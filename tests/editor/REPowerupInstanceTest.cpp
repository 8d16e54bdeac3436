/*
 * Shows one power-up record under two tiles and checks that model, name and position in each view
 * follow it. Keys and the inspector act through the view on tileA, and the view on tileB is read
 * to see that the change went through the shared record. A value set in the inspector takes effect
 * during the pass, whereas removing the power-up is queued until RunPending.
 */
#include "editor/REPowerupInstance.h"

#include <gtest/gtest.h>

#include "editor/RESettings.h"
#include "engine/Assets.h"
#include "tests/editor/PieceTestRig.h"

namespace {

class REPowerupInstanceTest : public PieceTestRig {
protected:
    // The lists are built anew on each call, so a test sees the views added or removed since the
    // last one.
    std::vector<REPowerupInstance*> A() const { return ChildrenOf<REPowerupInstance>(tileA->editorPowerups); }
    std::vector<REPowerupInstance*> B() const { return ChildrenOf<REPowerupInstance>(tileB->editorPowerups); }
    REPowerupData& NewPowerup() {
        REPowerupData& p = record->CreateNewPowerup();
        p.SetPosition({0, 0.5f, 10});
        return p;
    }
};

TEST_F(REPowerupInstanceTest, EveryViewShowsTheTypesPickupModelAndFollowsATypeChange) {
    REPowerupData& p = NewPowerup();
    ASSERT_EQ(A().size(), 1u);
    ASSERT_EQ(B().size(), 1u);
    REPowerupInstance& a = *A()[0];
    REPowerupInstance& b = *B()[0];
    ASSERT_TRUE(a.PowerupMesh);
    EXPECT_EQ(a.PowerupMesh->GetParent(), tileA->Mesh());
    EXPECT_EQ(b.PowerupMesh->GetParent(), tileB->Mesh());
    EXPECT_EQ(a.PowerupMesh->GetTransform().localPosition, (Vector3{0, 0.5f, 10}));
    EXPECT_GT(a.polyCount, 0);

    const struct {
        PowerUpType type;
        const char* model;
    } cases[] = {{PowerUpType::Pinata, "GiftBox"},           {PowerUpType::TreasureHuntToken, "GiftBox"},
                 {PowerUpType::MysteryBox, "GiftBox"},       {PowerUpType::MegaMysteryBox, "GiftBox"},
                 {PowerUpType::Magnet, "Magnet2"},           {PowerUpType::SeasonalEvent, "DogStarBurst"},
                 {PowerUpType::ScoreMultiplier, "Double Score"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // The same two views live through all the cases. Four of the types share GiftBox, so the
        // model's name alone cannot show that a view followed the change; the hierarchy name does.
        p.SetPowType(c.type);
        for (REPowerupInstance* view : {&a, &b}) {
            ASSERT_TRUE(view->PowerupMesh);
            EXPECT_EQ(view->PowerupMesh->GetName(), std::string(c.model) + ".prefab");
            EXPECT_EQ(view->GetHeirarchyName(), "Powerup: " + std::string(LevelEnumName(c.type)));
        }
    }
    // Cleared so that the check below speaks for the move alone and not for the creation or the
    // type changes before it.
    record->IsDirty = false;
    p.SetPosition({1.5f, 0.5f, 3});
    EXPECT_EQ(b.PowerupMesh->GetTransform().localPosition, (Vector3{1.5f, 0.5f, 3}));
    EXPECT_TRUE(record->IsDirty);

    // Out of the scene: no model, no triangles.
    a.RemoveFromScene();
    EXPECT_FALSE(a.PowerupMesh);
    EXPECT_EQ(a.polyCount, 0);
    EXPECT_EQ(a.GetWorldPosition(), Vector3{});
}

TEST_F(REPowerupInstanceTest, HeldKeysMoveTheRecordAndControlDCopiesItIntoEveryView) {
    REPowerupData& p = NewPowerup();
    int notices = 0;
    struct Counter : REPowerupData::Subscriber {
        int* n;
        void OnPositionChanged(Vector3) override { ++*n; }
    } counter;
    counter.n = &notices;
    p.Subscribe(&counter);
    main->SetSelectedHeirarchyObject(A()[0]);

    Hold(KeyCode::W, 50, 0.02f);
    // 50 frames of 0.02 s make one second, so z grows by the speed itself, and each frame's move
    // sends one notice.
    EXPECT_NEAR(p.Position().z, 10.0f + RESettings::ObjectMoveSpeedZ, 1e-3);
    EXPECT_EQ(notices, 50);
    EXPECT_NEAR(B()[0]->PowerupMesh->GetTransform().localPosition.z, p.Position().z, 1e-4);

    Tap(KeyCode::RightBracket);
    EXPECT_EQ(p.Position().x, 1.5f);

    Key(KeyCode::LeftControl, true);
    Tap(KeyCode::D);
    Key(KeyCode::LeftControl, false);
    Step();
    ASSERT_EQ(record->Powerups.size(), 2u);
    // p still refers to the first record after the list has grown, because Powerups holds pointers
    // and not the records themselves.
    EXPECT_EQ(record->Powerups[1]->Position(), p.Position());
    EXPECT_EQ(A().size(), 2u);
    EXPECT_EQ(B().size(), 2u);
    // counter is a local and dies before the fixture's record, which must not be left with a
    // pointer to it.
    p.Unsubscribe(&counter);
}

TEST_F(REPowerupInstanceTest, SpawnChanceTakesFiniteNonNegativeNumbersAndKeepsTheTextAsTyped) {
    REPowerupData& p = NewPowerup();
    REPowerupInstance& a = *A()[0];
    const std::string field = "Powerup Inspector/Spawn Chance";
    const struct {
        const char* typed;
        float stored;
    } cases[] = {{"150", 150.0f}, {"", 150.0f}, {"7", 7.0f}, {"-5", 7.0f}, {"nan", 7.0f}, {"1e40", 7.0f}, {"12.5", 12.5f}};
    // The cases run in order on one record, so a refused text leaves the number from before: 7
    // survives -5, nan and 1e40, which lies beyond the largest float, about 3.4e38. Empty text
    // likewise leaves 150.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Gui().Type(field, c.typed);
        Pass(a);
        EXPECT_EQ(p.SpawnChance(), c.stored);
    }
    // A refused text stays in the field until the designer changes it.
    Gui().Type(field, "abc");
    Pass(a);
    EXPECT_EQ(a.m_SpawnChanceStr, "abc");
    // The other view shows the last accepted number; a refused text belongs only to the view it
    // was typed in.
    EXPECT_EQ(B()[0]->m_SpawnChanceStr, "12.5");
}

TEST_F(REPowerupInstanceTest, InspectorRowsAndTheRemoveButtonWaitForTheNextFrame) {
    REPowerupData& p = NewPowerup();
    REPowerupInstance& a = *A()[0];
    main->SetSelectedHeirarchyObject(&a);
    Pass(a);
    for (const char* path : {"Powerup Inspector/Type", "Powerup Inspector/Spawn Chance",
                             "Powerup Inspector/Use Global Spawn Chance", "Powerup Inspector/Remove Powerup from Tile"})
        EXPECT_NE(Gui().Find(path), nullptr) << path;

    Gui().Click("Powerup Inspector/Use Global Spawn Chance");
    Pass(a);
    EXPECT_TRUE(p.UseGlobalChance());

    Gui().Click("Powerup Inspector/Remove Powerup from Tile");
    Pass(a);
    EXPECT_EQ(record->Powerups.size(), 1u);  // queued, not done during the pass
    RunPending();
    EXPECT_TRUE(record->Powerups.empty());
    EXPECT_TRUE(A().empty());
    EXPECT_TRUE(B().empty());
    EXPECT_TRUE(main->selectedHierarchyObjects.empty());
}

}  // namespace
