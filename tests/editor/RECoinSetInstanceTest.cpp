/*
 * Checks the scene objects that show a coin set, with the same record shown by two tiles. Every
 * edit, whether by setter, lane key, duplicate shortcut or inspector, goes to the record, which
 * then updates the objects on both tiles. The tests therefore act on tile A's object and mostly
 * look at tile B's. A() and B() collect the objects anew on each call, as adding or removing a set
 * changes the lists.
 */
#include "editor/RECoinSetInstance.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "editor/REPreviewAddresses.h"
#include "editor/RESettings.h"
#include "engine/AssetManifest.h"
#include "engine/Assets.h"
#include "tests/editor/PieceTestRig.h"
#include "tests/support/TestDataDir.h"

namespace {

class RECoinSetInstanceTest : public PieceTestRig {
protected:
    std::vector<RECoinSetInstance*> A() const { return ChildrenOf<RECoinSetInstance>(tileA->editorCoinSets); }
    std::vector<RECoinSetInstance*> B() const { return ChildrenOf<RECoinSetInstance>(tileB->editorCoinSets); }
};

// The game's manifest with the coin template made of three boxes and two planes: 40 triangles.
AssetManifest ManifestWithFortyTriangleCoin() {
    std::ifstream in(std::string(HOPLARK_TEST_DATA_DIR) + "/assets.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json manifest = nlohmann::json::parse(text.str());
    nlohmann::json parts = nlohmann::json::array();
    // A box has 12 triangles and a plane 2, so 3 * 12 + 2 * 2 = 40. The parent is an empty shape
    // and adds none.
    for (const char* shape : {"box", "box", "box", "plane", "plane"}) parts.push_back({{"name", shape}, {"shape", shape}});
    manifest["assets"][std::string(REPreviewAddresses::CoinTemplate)] = {{"shape", "empty"}, {"children", parts}};
    return AssetManifest::Parse(manifest.dump());
}

TEST_F(RECoinSetInstanceTest, PolyCountIsFourCoinsWhateverTheSetsLength) {
    // The manifest has to be replaced before the sets are created, because their coins are built
    // from the template it names.
    Assets::SetManifest(ManifestWithFortyTriangleCoin());
    for (int coins : {6, 12}) {
        SCOPED_TRACE(coins);
        RECoinSetData& set = record->CreateNewCoinSet();
        // Turns a wanted total into an offset: with 4 coins per spawn, 6 needs 2 and 12 needs 8.
        set.SetCoinNumOffset(coins - RESettings::CoinNumberPerSpawn);
        RECoinSetInstance& view = *A().back();
        EXPECT_EQ(view.CoinMeshes.size(), static_cast<std::size_t>(coins));
        // Four coins of 40 triangles give 160, although the set really shows 6 or 12 coins. A
        // count taken from the meshes would give 240 or 480.
        EXPECT_EQ(view.polyCount, 160);
        record->RemoveCoinSet(set);
    }
    // The manifest is shared by the whole process, so the regular one is loaded again for the
    // tests that follow.
    Assets::ReloadManifest();
}

TEST_F(RECoinSetInstanceTest, ACountChangeRebuildsTheCoinsInEveryViewAndMovesFollowTheRecord) {
    RECoinSetData& set = record->CreateNewCoinSet();
    ASSERT_EQ(A().size(), 1u);
    ASSERT_EQ(B().size(), 1u);
    RECoinSetInstance& b = *B()[0];
    EXPECT_EQ(b.CoinMeshes.size(), set.CoinPositions().size());
    EXPECT_EQ(b.CoinMeshes[0]->GetParent(), tileB->Mesh());

    set.SetCoinNumOffset(3);
    for (RECoinSetInstance* view : {A()[0], B()[0]}) {
        // The sizes are asserted first because the loop below indexes both lists together.
        ASSERT_EQ(view->CoinMeshes.size(), set.CoinPositions().size());
        for (std::size_t i = 0; i < view->CoinMeshes.size(); ++i)
            EXPECT_EQ(view->CoinMeshes[i]->GetTransform().localPosition, set.CoinPositions()[i]);
    }
    EXPECT_EQ(b.GetHeirarchyName(), "Coin Set (0.0, 0.5, 0.0)");

    // A lane key on one view moves the record, and with it every coin of every view.
    main->SetSelectedHeirarchyObject(A()[0]);
    Tap(KeyCode::RightBracket);
    EXPECT_EQ(set.Position().x, 1.5f);
    EXPECT_EQ(b.CoinMeshes[0]->GetTransform().localPosition, set.CoinPositions()[0]);
    EXPECT_EQ(b.GetHeirarchyName(), "Coin Set (1.5, 0.5, 0.0)");
    // The camera follows the coins' middle.
    Vector3 middle;
    // World positions are needed here: tile B stands 79.98 along x, so an average of local
    // positions would miss the tile's own place.
    for (const Ref<GameObject>& coin : b.CoinMeshes) middle = middle + coin->GetTransform().GetPosition();
    middle = middle * (1.0f / static_cast<float>(b.CoinMeshes.size()));
    EXPECT_NEAR((b.GetWorldPosition() - middle).Magnitude(), 0.0f, 1e-4);
}

TEST_F(RECoinSetInstanceTest, ControlDCopiesTheSetIntoEveryViewAndTheInspectorWritesTheRecord) {
    RECoinSetData& set = record->CreateNewCoinSet();
    main->SetSelectedHeirarchyObject(A()[0]);
    // Control must already be down when D is tapped, and it stays down over both frames of the
    // tap.
    Key(KeyCode::LeftControl, true);
    Tap(KeyCode::D);
    Key(KeyCode::LeftControl, false);
    Step();
    ASSERT_EQ(record->CoinSetData.size(), 2u);
    EXPECT_EQ(A().size(), 2u);
    EXPECT_EQ(B().size(), 2u);
    // The copy starts exactly on top of its source. The reference to the first set is still good
    // after the list has grown, since the list holds its sets by pointer.
    EXPECT_EQ(record->CoinSetData[1]->Position(), set.Position());

    RECoinSetInstance& a = *A()[0];
    const std::string base = "Coin Set Inspector/";
    Gui().Click(base + "Curved");
    // A click takes effect in the pass that receives it, while the typed number further down waits
    // for the blur and is cut from 2.9 to 2.
    Pass(a);
    EXPECT_TRUE(set.Curved());
    Gui().Type(base + "Coin Num Offset", "2.9");
    Pass(a);
    Gui().Blur();
    Pass(a);
    EXPECT_EQ(set.CoinNumOffset(), 2);
    EXPECT_EQ(B()[0]->CoinMeshes.size(), set.CoinPositions().size());

    Gui().Click(base + "Remove Coin");
    Pass(a);
    // Still two: the button removes the whole set, but only in the controller's next frame, after
    // the inspector has finished drawing.
    EXPECT_EQ(record->CoinSetData.size(), 2u);
    RunPending();
    EXPECT_EQ(record->CoinSetData.size(), 1u);
    EXPECT_EQ(B().size(), 1u);
}

}  // namespace
