/*
 * Checks the scene objects that show a coin curve, using one record shown by two tiles. Edits go
 * in through the inspector or keyboard of tile A's object, change the record, and are then looked
 * for in the record and in tile B's object.
 */
#include "editor/RECoinCurveInstance.h"

#include <gtest/gtest.h>

#include "tests/editor/PieceTestRig.h"

namespace {

class RECoinCurveInstanceTest : public PieceTestRig {
protected:
    std::vector<RECoinCurveInstance*> A() const { return ChildrenOf<RECoinCurveInstance>(tileA->editorCoinCurves); }
    std::vector<RECoinCurveInstance*> B() const { return ChildrenOf<RECoinCurveInstance>(tileB->editorCoinCurves); }
};

TEST_F(RECoinCurveInstanceTest, WholeNumberFieldsTruncateTowardZero) {
    record->CreateNewCoinCurve();
    RECoinCurveInstance& a = *A().at(0);
    RECoinCurveData& curve = *a.data;
    const std::string field = "Coin Set Inspector/X Offset";
    // The rows run in order on one curve, and the last depends on the one before: 1e30 is refused,
    // so the -2 stored by the second row stays. Flooring would have made that -3.
    for (auto [typed, stored] : {std::pair{"2.7", 2.0f}, {"-2.7", -2.0f}, {"1e30", -2.0f}}) {
        SCOPED_TRACE(typed);
        Gui().Type(field, typed);
        // This pass only puts the text into the box; the blur and the pass after it commit the
        // number.
        Pass(a);
        Gui().Blur();
        Pass(a);
        EXPECT_EQ(curve.XOffset(), stored);
    }
    Gui().Type("Coin Set Inspector/Max Coins", "20.9");
    Pass(a);
    Gui().Blur();
    Pass(a);
    EXPECT_EQ(curve.MaxCoins(), 20);
    EXPECT_EQ(B()[0]->coinMeshes.size(), curve.CoinPositions().size());
}

TEST_F(RECoinCurveInstanceTest, ALaneKeyMovesTheArcAndEveryCoinOfIt) {
    RECoinCurveData& curve = record->CreateNewCoinCurve();
    main->SetSelectedHeirarchyObject(A().at(0));
    Tap(KeyCode::RightBracket);
    EXPECT_EQ(curve.Position().x, 1.5f);
    RECoinCurveInstance& b = *B().at(0);
    ASSERT_EQ(b.coinMeshes.size(), curve.CoinPositions().size());
    for (std::size_t i = 0; i < b.coinMeshes.size(); ++i)
        EXPECT_EQ(b.coinMeshes[i]->GetTransform().localPosition, curve.CoinPositions()[i]);
    EXPECT_EQ(b.GetHeirarchyName(), "Coin Curve (1.5, 0.5, 0.0)");
    // Leaving the scene clears the triangle count of this view alone; the other view of the same
    // record keeps its own.
    b.RemoveFromScene();
    EXPECT_EQ(b.polyCount, 0);
    EXPECT_GT(A()[0]->polyCount, 0);
}

}  // namespace
