/*
 * Follows one coin from its creation in a tile record, through moves by record and by key, to its
 * removal from the inspector, checking that both tiles' objects and the editor's selection keep
 * up.
 */
#include "editor/RECoinInstance.h"

#include <gtest/gtest.h>

#include "tests/editor/PieceTestRig.h"

namespace {

class RECoinInstanceTest : public PieceTestRig {
protected:
    std::vector<RECoinInstance*> A() const { return ChildrenOf<RECoinInstance>(tileA->editorCoins); }
    std::vector<RECoinInstance*> B() const { return ChildrenOf<RECoinInstance>(tileB->editorCoins); }
};

TEST_F(RECoinInstanceTest, ACoinShowsTheEditorsCoinModelFollowsItsRecordAndLeavesThroughTheNextFrame) {
    RECoinData& coin = record->CreateNewCoin();
    RECoinInstance& a = *A().at(0);
    ASSERT_TRUE(a.CoinMesh);
    // The coin hangs under the tile's mesh, so its local position can equal the record's position
    // wherever the tile stands.
    EXPECT_EQ(a.CoinMesh->GetParent(), tileA->Mesh());
    EXPECT_GT(a.polyCount, 0);

    coin.SetPosition({-1.5f, 0.5f, 4});
    EXPECT_EQ(B().at(0)->CoinMesh->GetTransform().localPosition, (Vector3{-1.5f, 0.5f, 4}));
    EXPECT_EQ(a.GetHeirarchyName(), "Coin (-1.5, 0.5, 4.0)");

    main->SetSelectedHeirarchyObject(&a);
    Tap(KeyCode::RightBracket);  // from the left lane to the middle
    EXPECT_EQ(coin.Position().x, 0.0f);

    Pass(a);
    Gui().Click("Coin Inspector/Remove Coin from Tile");
    Pass(a);
    // The click only queues the removal. The object drawing the inspector therefore still exists
    // when its pass ends, and the record shrinks in the next frame. After that frame neither coin
    // nor a may be used.
    EXPECT_EQ(record->CoinData.size(), 1u);
    RunPending();
    EXPECT_TRUE(record->CoinData.empty());
    EXPECT_TRUE(A().empty());
    EXPECT_TRUE(B().empty());
    EXPECT_TRUE(main->selectedHierarchyObjects.empty());
}

}  // namespace
