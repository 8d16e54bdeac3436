/*
 * Puts one obstacle record under two tiles and checks that both views, a and b, follow it. Keys
 * and inspector clicks go in through a and change the shared record, and b is then read to see
 * that it kept up. Key and gizmo checks step whole frames, while inspector checks draw GUI passes.
 * Adding or removing from the inspector only queues the work, so those checks call RunPending
 * before they look at the result.
 */
#include "editor/REObstacleInstance.h"

#include <gtest/gtest.h>

#include "core/GameConstants.h"
#include "editor/RECoinSetInstance.h"
#include "editor/RESelectableObject.h"
#include "editor/RESettings.h"
#include "editor/REUtility.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Quaternion.h"
#include "tests/editor/PieceTestRig.h"

namespace {

const Vector3 kRaise{0, 0.01f, 0};

class REObstacleInstanceTest : public PieceTestRig {
protected:
    // The base rig has to be set up first, since record, tileA and tileB are used here. Creating
    // the obstacle on the record gives each tile its own view; at(0) throws if one is missing,
    // which stops the test before a or b is used.
    void SetUp() override {
        PieceTestRig::SetUp();
        obstacle = &record->CreateNewObstacle();
        obstacle->SetObsType(HXObstacleType::Park1LBench);
        a = ChildrenOf<REObstacleInstance>(tileA->editorObstacles).at(0);
        b = ChildrenOf<REObstacleInstance>(tileB->editorObstacles).at(0);
        grid = GizmoLines(*tileA);
    }

    REObstacleData* obstacle = nullptr;
    REObstacleInstance* a = nullptr;
    REObstacleInstance* b = nullptr;
    // The tile's ground grid, which every gizmo pass of an object on it draws first.
    int grid = 0;
};

TEST_F(REObstacleInstanceTest, ModelPathFollowsTheRunnersTableWithThePostBoxAboveIt) {
    EXPECT_EQ(REObstacleInstance::GetMeshResourcePathFromType(HXObstacleType::Park1LBench),
              GameConstants::GetMeshResourcePathFromType(HXObstacleType::Park1LBench));
    EXPECT_EQ(REObstacleInstance::GetMeshResourcePathFromType(static_cast<HXObstacleType>(97)), "Obstacles/Hoplark/Pet_PostBox");
    ASSERT_TRUE(a->obstacleMesh);
    EXPECT_EQ(a->obstacleMesh->GetParent(), tileA->Mesh());
    EXPECT_GT(a->polyCount, 0);
    EXPECT_LT(a->boundsMin.x, a->boundsMax.x);
    EXPECT_EQ(a->GetHeirarchyName(), "Obstacle: Park1LBench");
}

TEST_F(REObstacleInstanceTest, NodeKeysMoveBothNodesTogetherUntilShiftSeparatesThem) {
    main->SetSelectedHeirarchyObject(a);
    // Equal nodes: W moves both, and no marker appears.
    Hold(KeyCode::W, 10, 0.1f);
    // Ten frames of 0.1 s make one second and z reaches 8, so the nodes move 8 units per second.
    // The later steps of 0.25 s and 0.125 s therefore add 2 and 1.
    EXPECT_NEAR(obstacle->StartPosition().z, 8.0f, 1e-3);
    EXPECT_EQ(obstacle->StartPosition(), obstacle->EndPosition());
    EXPECT_FALSE(a->obstacleEndMesh);
    EXPECT_GT(grid, 0);
    // A box has 12 edges with one line each; equal nodes add no line between them.
    EXPECT_EQ(GizmoLines(*a), grid + 12);  // the grid and the bounds box

    // Shift + W: the end node alone, with its marker in the same frame.
    Key(KeyCode::LeftShift, true);
    Key(KeyCode::W, true);
    Step(0.25f);
    EXPECT_NEAR(obstacle->EndPosition().z, 10.0f, 1e-3);
    EXPECT_NEAR(obstacle->StartPosition().z, 8.0f, 1e-3);
    ASSERT_TRUE(a->obstacleEndMesh);
    EXPECT_FALSE(b->obstacleEndMesh);  // only the selected view shows it
    EXPECT_EQ(a->obstacleEndMesh->GetTransform().localPosition, obstacle->EndPosition());
    EXPECT_TRUE(a->obstacleEndMesh->GetComponentsInChildren<Collider>(true).empty());
    // The node line raised by 0.01, and the box around the marker while Shift is held.
    ASSERT_EQ(GizmoLines(*a), grid + 13);
    // The 13 extra lines are one node line and 12 box edges. The node line comes right after the
    // grid, at index grid, and the box starts at grid + 1.
    const WorldLines::Segment& line = WorldLines::Segments()[grid];
    EXPECT_EQ(line.from, obstacle->StartPosition() + kRaise);
    EXPECT_EQ(line.to, obstacle->EndPosition() + kRaise);
    EXPECT_EQ(WorldLines::Segments()[grid + 1].from, a->boundsMin + obstacle->EndPosition() + kRaise);
    Key(KeyCode::W, false);
    Key(KeyCode::LeftShift, false);
    Step();
    EXPECT_EQ(GizmoLines(*a), grid + 13);
    // With Shift released the box returns from the marker to the start node, though the line count
    // stays the same.
    EXPECT_EQ(WorldLines::Segments()[grid + 1].from, a->boundsMin + obstacle->StartPosition() + kRaise);

    // Apart: plain W moves only the start node.
    Hold(KeyCode::W, 1, 0.125f);
    EXPECT_NEAR(obstacle->StartPosition().z, 9.0f, 1e-3);
    EXPECT_NEAR(obstacle->EndPosition().z, 10.0f, 1e-3);

    // Losing focus takes the marker; selecting again brings it back on the next frame.
    main->UnselectObjectIfSelected(a);
    EXPECT_FALSE(a->obstacleEndMesh);
    main->SetSelectedHeirarchyObject(a);
    Step();
    EXPECT_TRUE(a->obstacleEndMesh);
}

TEST_F(REObstacleInstanceTest, CommaTurnsOnlyTheStartAndLaneKeysMoveEqualNodesTogether) {
    main->SetSelectedHeirarchyObject(a);
    // Comma gives the start a quarter turn even while both rotations are equal, unlike W, which
    // moves equal nodes together.
    Tap(KeyCode::Comma);
    EXPECT_EQ(obstacle->StartRotation(), (Vector3{0, 90, 0}));
    EXPECT_EQ(obstacle->EndRotation(), Vector3{});
    // The rotations now differ: E turns only the start.
    Hold(KeyCode::E, 1, 0.2f);
    // 0.2 s turns the start 10 degrees, from 90 to 100, so the turning speed is 50 degrees per
    // second.
    EXPECT_NEAR(obstacle->StartRotation().y, 100.0f, 1e-3);
    EXPECT_EQ(obstacle->EndRotation(), Vector3{});
    EXPECT_TRUE(b->obstacleMesh->GetTransform().localRotation == Quaternion::Euler(obstacle->StartRotation()));

    // Positions are compared apart from rotations. The rotations differ by now, yet the positions
    // are still equal, so the bracket moves both nodes by -1.5; with Shift, the right bracket
    // takes only the end node back from -1.5 to 0.
    Tap(KeyCode::LeftBracket);
    EXPECT_EQ(obstacle->StartPosition().x, -1.5f);
    EXPECT_EQ(obstacle->EndPosition().x, -1.5f);
    Key(KeyCode::LeftShift, true);
    Tap(KeyCode::RightBracket);
    Key(KeyCode::LeftShift, false);
    Step();
    EXPECT_EQ(obstacle->StartPosition().x, -1.5f);
    EXPECT_EQ(obstacle->EndPosition().x, 0.0f);
}

TEST_F(REObstacleInstanceTest, NoKeyActsWhileATextBoxHasTheKeyboard) {
    main->SetSelectedHeirarchyObject(a);
    main->textFieldHasFocus = true;
    // Half a second of W would move z by 4 and Comma would turn the start by 90, so exact zeros
    // show that neither key got through.
    Hold(KeyCode::W, 5, 0.1f);
    Tap(KeyCode::Comma);
    EXPECT_EQ(obstacle->StartPosition(), Vector3{});
    EXPECT_EQ(obstacle->StartRotation(), Vector3{});
}

TEST_F(REObstacleInstanceTest, ATypeChangeRebuildsTheModelAndPutsTheCoinSetsBackUnderIt) {
    RECoinSetData& set = obstacle->CreateNewCoinSet();
    ASSERT_EQ(a->ditorCoinSets.size(), 1u);
    ASSERT_EQ(b->ditorCoinSets.size(), 1u);
    // Kept only to compare addresses; the pointer is not followed after the type change, which
    // replaces the model.
    GameObject* before = a->obstacleMesh.Get();
    ASSERT_FALSE(a->ditorCoinSets[0]->CoinMeshes.empty());
    obstacle->SetObsType(HXObstacleType::City3LBarricade);
    ASSERT_TRUE(a->obstacleMesh);
    EXPECT_NE(a->obstacleMesh.Get(), before);
    EXPECT_EQ(a->GetHeirarchyName(), "Obstacle: City3LBarricade");
    ASSERT_EQ(a->ditorCoinSets[0]->CoinMeshes.size(), set.CoinPositions().size());
    for (const Ref<GameObject>& coin : a->ditorCoinSets[0]->CoinMeshes) EXPECT_EQ(coin->GetParent(), a->obstacleMesh.Get());
}

TEST_F(REObstacleInstanceTest, CoinsOnAnObstacleFollowItsStartNodeButNotItsTurnAsTheRunnerPlacesThem) {
    MeshOf(*tileA).localRotation = Quaternion::Euler(0, 90, 0);
    RECoinSetData& set = obstacle->CreateNewCoinSet();
    RECoinSetInstance& coins = *a->ditorCoinSets.at(0);
    obstacle->SetStartPosition({1.5f, 0, 5});
    obstacle->SetStartRotation({0, 45, 0});
    Transform& tile = MeshOf(*tileA);
    for (std::size_t i = 0; i < coins.CoinMeshes.size(); ++i) {
        // The start position goes through the tile's full transform, while the coin's offset is
        // turned by the tile's rotation alone. The obstacle's own 45 degrees are absent, so coins
        // that took on the turn of the model they hang under would miss this point.
        Vector3 expected = tile.TransformPoint(obstacle->StartPosition()) + tile.GetRotation() * set.CoinPositions()[i];
        Vector3 seen = coins.CoinMeshes[i]->GetTransform().GetPosition();
        EXPECT_NEAR((seen - expected).Magnitude(), 0.0f, 1e-3) << i;
    }
}

TEST_F(REObstacleInstanceTest, InspectorFieldsWriteTheRecordAndTheSwitchesExcludeEachOther) {
    Pass(*a);
    const std::string base = "Obstacle Inspector/";
    // A click is consumed by the pass that follows it. The first one opens the type list, and only
    // then is there a list entry for the second click to hit.
    Gui().Click(base + "Type:");
    Pass(*a);
    Gui().Click(base + "Type:/list/" + std::string(LevelEnumName(HXObstacleType::City1LPostBox)));
    Pass(*a);
    EXPECT_EQ(obstacle->ObsType(), HXObstacleType::City1LPostBox);
    EXPECT_EQ(b->GetHeirarchyName(), "Obstacle: City1LPostBox");

    Gui().Type(base + "Speed", "2.5");
    Pass(*a);
    Gui().Blur();
    Pass(*a);
    EXPECT_EQ(obstacle->Speed(), 2.5f);

    // Both switches are clicked on in turn, and turning on the second must clear the first.
    Gui().Click(base + "Enable On Activ. Dist.");
    Pass(*a);
    Gui().Click(base + "Disable On Activ. Dist.");
    Pass(*a);
    EXPECT_TRUE(obstacle->DisableOnActivationDistance());
    EXPECT_FALSE(obstacle->EnableOnActivationDistance());

    Gui().Click(base + "Add Coin Set");
    Pass(*a);
    EXPECT_TRUE(obstacle->CoinSetData.empty());
    RunPending();
    EXPECT_EQ(obstacle->CoinSetData.size(), 1u);
    EXPECT_EQ(b->ditorCoinSets.size(), 1u);
}

TEST_F(REObstacleInstanceTest, RemovingACoinSetOrTheObstacleDropsItsObjectsInEveryView) {
    obstacle->CreateNewCoinSet();
    // RunPending empties the list this reference came from, so set is not used after that call.
    // The same goes for a, b and obstacle once the obstacle itself is removed below.
    RECoinSetInstance& set = *a->ditorCoinSets.at(0);
    main->SetSelectedHeirarchyObject(&set);
    Pass(set);
    Gui().Click("Coin Set Inspector/Remove Coin");
    Pass(set);
    RunPending();
    EXPECT_TRUE(obstacle->CoinSetData.empty());
    EXPECT_TRUE(a->ditorCoinSets.empty());
    EXPECT_TRUE(b->ditorCoinSets.empty());
    EXPECT_TRUE(main->selectedHierarchyObjects.empty());

    main->SetSelectedHeirarchyObject(a);
    Pass(*a);
    Gui().Click("Obstacle Inspector/Remove Obstacle from Tile");
    Pass(*a);
    RunPending();
    EXPECT_TRUE(record->Obstacles.empty());
    EXPECT_TRUE(tileA->editorObstacles.empty());
    EXPECT_TRUE(tileB->editorObstacles.empty());
    EXPECT_TRUE(main->selectedHierarchyObjects.empty());
}

TEST_F(REObstacleInstanceTest, WithoutAModelTheCurrentTransformIsNoneAndLoggedOnce) {
    a->RemoveFromScene();
    EXPECT_EQ(a->polyCount, 0);
    // Capturing starts after the model is gone, so the log holds what the two calls below write,
    // and only one of them may report.
    LogCapture log;
    EXPECT_EQ(a->GetCurrentTransform(), nullptr);
    EXPECT_EQ(a->GetCurrentTransform(), nullptr);
    int bad = 0;
    for (const LogEntry& e : log.Entries()) bad += e.message.find("Bad Transform for REObstacleInstance[") != std::string::npos;
    EXPECT_EQ(bad, 1);
}

TEST_F(REObstacleInstanceTest, ControlDCopiesTheObstacleIntoEveryViewAndItsRowOpensOnlyWithCoinSets) {
    obstacle->SetEndPosition({0, 0, 6});
    main->SetSelectedHeirarchyObject(a);
    Key(KeyCode::LeftControl, true);
    Tap(KeyCode::D);
    Key(KeyCode::LeftControl, false);
    Step();
    ASSERT_EQ(record->Obstacles.size(), 2u);
    EXPECT_EQ(record->Obstacles[1]->EndPosition(), (Vector3{0, 0, 6}));
    EXPECT_EQ(tileA->editorObstacles.size(), 2u);
    EXPECT_EQ(tileB->editorObstacles.size(), 2u);

    // Draws the obstacle's hierarchy row in a GUI pass of its own. After a click it is called
    // twice: one pass takes the click, and the check reads the next, when the row is already open.
    auto row = [&] {
        Gui().BeginPass();
        a->DrawGUIInHierarchy(Gui(), 0);
        Gui().EndPass();
    };
    row();
    EXPECT_EQ(Gui().Find("Obstacle: Park1LBench/expand"), nullptr);
    obstacle->CreateNewCoinSet();
    row();
    ASSERT_NE(Gui().Find("Obstacle: Park1LBench/expand"), nullptr);
    Gui().Click("Obstacle: Park1LBench/expand");
    row();
    row();
    EXPECT_NE(Gui().Find("Obstacle: Park1LBench/Coin Set (0.0, 0.5, 0.0)"), nullptr);
}

TEST_F(REObstacleInstanceTest, AClickTargetOnTheModelNamesTheObstacleUntilItIsDropped) {
    ASSERT_TRUE(a->obstacleMesh);
    auto targets = a->obstacleMesh->GetComponentsInChildren<RESelectableObject>(true);
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets[0]->SelectedObject().get(), a);
    // A Ref tests false once its object is destroyed, so it can be held across the removal, where
    // a plain pointer would dangle.
    Ref<RESelectableObject> target = targets[0];
    record->RemoveObstacle(*obstacle);
    // The model goes at the end of the frame; until then a click on it finds no object.
    if (target) {
        LogCapture log;
        EXPECT_EQ(target->SelectedObject(), nullptr);
        EXPECT_TRUE(log.Contains("This selectable object has gone seriously wrong!"));
    }
    Step();
    EXPECT_FALSE(target);
}

TEST_F(REObstacleInstanceTest, TheBoundsBoxEnclosesTheModelWhereverTheStartNodeTakesIt) {
    obstacle->SetStartPosition({1.5f, 0, 5});
    obstacle->SetEndPosition({1.5f, 0, 5});
    auto [lo, hi] = REUtility::CalculateColliderBounds(*a->obstacleMesh);
    // boundsMin and boundsMax are offsets from the view's world position, not world points. If
    // that position has x = 1.5 and boundsMin.x is -1, the box begins at x = 0.5, which has to
    // match the low edge of the model's colliders.
    Vector3 at = a->GetWorldPosition();
    EXPECT_NEAR((a->boundsMin + at - lo).Magnitude(), 0.0f, 1e-3);
    EXPECT_NEAR((a->boundsMax + at - hi).Magnitude(), 0.0f, 1e-3);
}

}  // namespace
