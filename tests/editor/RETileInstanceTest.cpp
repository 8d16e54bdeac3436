/*
 * Runs a real REMain inside a stepped engine and checks how tiles are placed, drawn, counted,
 * selected and edited. The fixture opens a level and builds segments over RETileData records;
 * segments and the workspace hold RETileInstance views of those records, and several views can
 * share one. Edits go either straight to the objects or through paths in the recording GUI. GUI
 * and mouse input needs one frame to be seen and a second for its queued work to run, so the
 * number of Step calls between an action and its check matters.
 */
#include "editor/RETileInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editor/REMain.h"
#include "editor/RESegmentInstance.h"
#include "editor/RESettings.h"
#include "editor/REUtility.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RecordingGui.h"
#include "engine/WorldLines.h"
#include "tests/editor/EditorSceneFixture.h"

namespace {

using E = EnCellType;
// Layout expectations are multiples of this length, so they follow the tile size if it changes.
constexpr float L = RESegmentInstance::TileLength;

// A child standing in for the objects on a tile: only its triangle count matters here.
class CountedChild : public REBaseInstance {
public:
    // Writes the inherited polyCount directly, so a test knows the child's exact contribution
    // without loading a model.
    explicit CountedChild(int polys) { polyCount = polys; }
    std::string GetHeirarchyName() const override { return "Counted"; }
    // Zeroing the count lets a test take a child out of the total while its entry stays in the
    // tile's list.
    void RemoveFromScene() override { polyCount = 0; }
};

// Each test gets a fresh editor over the base scene. Records made through Tile and Segment go into
// main's own lists, so lookups, deletes and GUI rows see them as ordinary level data.
class RETileInstanceTest : public EditorSceneFixture {
protected:
    void SetUp() override {
        EditorSceneFixture::SetUp();
        // The level is selected before REMain exists, so the component has its folder when it
        // comes up in the Step below.
        REMain::SelectLevel((user.path() / "levels").string(), "ServerData");
        main = GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
        Step();
    }

    void Step() { engine.Step(1.0f / 60); }

    // Registers the record with the level but creates no view of it; a view appears when the
    // record is added to a segment or the workspace, or is built by hand.
    std::shared_ptr<RETileData> Tile(const std::string& name, E type) {
        auto tile = std::make_shared<RETileData>();
        tile->Name = name;
        tile->SetType(type);
        main->masterTiles.push_back(tile);
        return tile;
    }

    // A workspace segment over the given tile types, laid out as the controller does.
    std::shared_ptr<RESegmentInstance> Segment(const std::string& name, const std::vector<E>& types) {
        // Tiles are named after the segment plus their index, so "Rows" with two types yields
        // "Rows0" and "Rows1", the names the GUI paths rely on. The closing Step gives queued work
        // a frame before a test reads meshes.
        std::shared_ptr<RESegmentInstance> segment = main->CreateNewSegment(name);
        main->AddToWorkspace(segment);
        for (std::size_t i = 0; i < types.size(); ++i)
            segment->AddTileToSegment(Tile(name + std::to_string(i), types[i]));
        Step();
        return segment;
    }

    RecordingGui& gui() { return main->recordingGui; }
    // Dereferences the mesh, as Turn does, so check HasMesh first on a tile that may not have one.
    static Vector3 Local(const RETileInstance& tile) { return tile.Mesh()->GetTransform().localPosition; }
    // Brings the angle into 0 to 360, because a left turn may be stored as a negative angle: -90
    // gives -90 from the inner fmod, 270 after adding 360, and 270 again from the outer one. An
    // angle of 360 becomes 0.
    static float Turn(const RETileInstance& tile) {
        float y = tile.Mesh()->GetTransform().GetLocalEulerAngles().y;
        return std::fmod(std::fmod(y, 360.0f) + 360.0f, 360.0f);
    }

    REMain* main = nullptr;
};

// In the first case the straight leads along z, which puts the corner at z = L. The corner itself
// is not turned; it moves the following tile to x = L and turns it 90 degrees. A left corner
// mirrors this, sending its successor to x = -L at 270 degrees.
TEST_F(RETileInstanceTest, TileMeshesFollowTheCornerLayoutAndMovingTheFirstTileUpOnlyRePlaces) {
    struct Case {
        const char* name;
        std::vector<E> types;
        std::vector<Vector3> positions;
        std::vector<float> turns;
    };
    const Case cases[] = {
        {"straight, right corner, straight", {E::Run, E::CornerRight, E::Run}, {{0, 0, 0}, {0, 0, L}, {L, 0, L}}, {0, 0, 90}},
        {"two left corners", {E::CornerLeft, E::CornerLeft}, {{0, 0, 0}, {-L, 0, 0}}, {0, 270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<RESegmentInstance> segment = Segment(c.name, c.types);
        ASSERT_EQ(segment->tileObjects.size(), c.types.size());
        // The first pass checks the layout as built, the second the layout after the move at the
        // end of the loop body. Placement that added to the old position instead of recomputing it
        // would drift and fail the second pass.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t k = 0; k < c.types.size(); ++k) {
                SCOPED_TRACE(k);
                const RETileInstance& tile = *segment->tileObjects[k];
                ASSERT_TRUE(tile.HasMesh());
                EXPECT_NEAR(Local(tile).x, c.positions[k].x, 1e-3);
                EXPECT_NEAR(Local(tile).z, c.positions[k].z, 1e-3);
                EXPECT_NEAR(Turn(tile), c.turns[k], 1e-2);
            }
            // The first tile has no tile above it: the move changes nothing but re-places.
            RETileInstance* first = segment->tileObjects[0].get();
            segment->MoveTileUpList(first);
            segment->UpdateVisualsForCorners();
            EXPECT_EQ(segment->tileObjects[0].get(), first);
        }
    }
}

// Paths are first asked for directly, with a type and variation that need not match the tile's own
// record. The second half then changes the location through the setter and looks at the meshes
// that result.
TEST_F(RETileInstanceTest, MeshPathsComeFromTheLocationsArtSetAndALocationChangeReloadsEveryTile) {
    std::shared_ptr<RESegmentInstance> segment = Segment("Walk", {E::Run, E::AreaTransition, E::CornerLeft});
    struct Case {
        SegmentSpawnLoc location;
        E type;
        int variation;
        const char* path;
    };
    // City and FromMinecart both draw from the PetCity1 set. Some types leave the location's own
    // folder: a Park corner uses the Gallowin track, and a Park portal uses a city tile. The
    // StartTile row passes variation 5 and still gets the single start path.
    const Case cases[] = {
        {SegmentSpawnLoc::City, E::Run, 0, "Env/PetCity1/Pet_City_Var1_Tile_Straight"},
        {SegmentSpawnLoc::FromMinecart, E::CrossRoad, 0, "Env/PetCity1/Pet_City_Var1_Tile_Crossroad"},
        {SegmentSpawnLoc::Park, E::AreaTransition, 2, "Env/PetPark1/Pet_Park_Var1_Tile_to_Park2"},
        {SegmentSpawnLoc::Park, E::CornerLeft, 0, "Env/Gallowin/Gallowin_Track_Left"},
        {SegmentSpawnLoc::CupContest, E::StartTile, 5, "Env/Gallowin/Gallowin_Track_Start"},
        {SegmentSpawnLoc::CupContest, E::Run, 1, "Env/Gallowin/Gallowin_Track_Straight2"},
        {SegmentSpawnLoc::Park, E::Portal, 1, "Env/PetCity1/Pet_City_Var1_Tile_to_Park1"},
    };
    RETileInstance& tile = *segment->tileObjects[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(LevelEnumName(c.location));
        // Assigning the field changes what the path lookup sees without reloading meshes;
        // SetSegmentLocation, used further down, does reload them.
        segment->segmentLocation = c.location;
        EXPECT_EQ(tile.GetResourcePathFromType(c.type, c.variation), c.path);
    }

    segment->segmentLocation = SegmentSpawnLoc::City;
    // A non-zero variation is stored first, so the later check for 0 proves that the location
    // change resets it.
    segment->tileObjects[1]->data->SetVariation(2);
    // These addresses are kept for comparison alone. The reload replaces the meshes, so they must
    // not be dereferenced afterwards.
    std::vector<GameObject*> before;
    for (const auto& t : segment->tileObjects) before.push_back(t->Mesh());
    segment->SetSegmentLocation(SegmentSpawnLoc::Park);
    for (std::size_t k = 0; k < before.size(); ++k) {
        SCOPED_TRACE(k);
        const RETileInstance& t = *segment->tileObjects[k];
        ASSERT_TRUE(t.HasMesh());
        EXPECT_NE(t.Mesh(), before[k]);
        EXPECT_EQ(t.data->Variation(), 0);
    }
    EXPECT_EQ(segment->tileObjects[0]->Mesh()->GetName(), "Pet_Park_Var1_Tile_Straight");
    EXPECT_NEAR(Turn(*segment->tileObjects[2]), 0.0f, 1e-2);  // still laid out
}

// The stored variation must survive even though entry zero is shown, so that merely viewing a tile
// does not rewrite level data.
TEST_F(RETileInstanceTest, AVariationOutsideTheArtSetShowsEntryZeroOnceLoggedAndIsKept) {
    // The art list's size, the first variation past its end.
    auto probe = std::make_shared<RETileInstance>(Tile("Probe", E::Run));
    // Finds the art set's size by probing upward from 0, so the test keeps working when art is
    // added. The limit of 100 ends the loop if no variation is ever reported as outside, and the
    // assertions below turn that into a failure.
    int size = 0;
    for (; size < 100; ++size) {
        probe->data->SetVariation(size);
        if (probe->VariationOutsideArtSet()) break;
    }
    ASSERT_GT(size, 0);
    ASSERT_LT(size, 100);
    // Covers a value well past the end, a negative one, and the first index past the end, where an
    // off-by-one in the range check would show.
    for (int stored : {7, -3, size}) {
        SCOPED_TRACE(stored);
        auto record = Tile("Odd" + std::to_string(stored), E::Run);
        record->SetVariation(stored);
        auto tile = std::make_shared<RETileInstance>(record);
        LogCapture log;
        EXPECT_EQ(tile->GetResourcePathFromType(E::Run, stored), "Env/PetCity1/Pet_City_Var1_Tile_Straight");
        // Asks a second time with the same value, so the count of one below shows that repeated
        // lookups on a tile do not repeat the warning.
        tile->GetResourcePathFromType(E::Run, stored);
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1u);
        EXPECT_TRUE(tile->VariationOutsideArtSet());
        tile->AddToScene(nullptr, {});
        EXPECT_TRUE(tile->HasMesh());
        EXPECT_EQ(record->Variation(), stored);
        // The drop-down shows entry 0, matching the mesh on screen, while the record above still
        // holds the odd number.
        EXPECT_EQ(tile->variationDropDown.selectedItemIndex, 0);
    }
}

// With eight tiles at 5000, any six adjacent ones total 30000. Raising the last tile to 6000 makes
// the window over indexes 2 to 7 the largest: 5 * 5000 + 6000 = 31000.
TEST_F(RETileInstanceTest, PolyCountsSumChildrenAndTheSegmentTakesTheLargestSixTileWindow) {
    std::shared_ptr<RESegmentInstance> segment = Segment("Heavy", std::vector<E>(8, E::Run));
    // Overwrites the counts taken from the models, so the sums do not depend on the art.
    for (const auto& t : segment->tileObjects) t->polyCount = 5000;
    EXPECT_EQ(segment->GetMaxPolys(RESettings::NumTilesToCheckForLimits), 30000);
    segment->tileObjects[7]->polyCount = 6000;
    EXPECT_EQ(segment->GetMaxPolys(RESettings::NumTilesToCheckForLimits), 31000);

    RETileInstance& tile = *segment->tileObjects[0];
    auto coinSet = std::make_shared<CountedChild>(160);
    // The record pointer is null because the sum needs just the object. The total becomes 5000 +
    // 300 + 160 = 5460, and 5300 once the coin set's count drops to zero.
    tile.editorPowerups.push_back({nullptr, std::make_shared<CountedChild>(300)});
    tile.editorCoinSets.push_back({nullptr, coinSet});
    EXPECT_EQ(tile.GetPolyCountIncludingChildren(), 5460);
    EXPECT_EQ(segment->GetPolysAtTileIndex(0), 5460);
    // Index 8 is one past the last tile and -1 lies before the first; both count as zero polygons
    // rather than failing.
    EXPECT_EQ(segment->GetPolysAtTileIndex(8), 0);
    EXPECT_EQ(segment->GetPolysAtTileIndex(-1), 0);
    coinSet->RemoveFromScene();
    EXPECT_EQ(tile.GetPolyCountIncludingChildren(), 5300);

    // The breakdown is taken when the tile enters the scene, the total on every pass.
    tile.UpdatePolyCounts();
    // A group whose children count nothing keeps its entry: Coins stays listed with 0 because the
    // coin set was zeroed above.
    ASSERT_EQ(tile.polyCounts.size(), 3u);
    EXPECT_EQ(tile.polyCounts[0].first, "Scenery");
    EXPECT_EQ(tile.polyCounts[1], (std::pair<std::string, int>{"Coins", 0}));
    EXPECT_EQ(tile.polyCounts[2], (std::pair<std::string, int>{"Powerups", 300}));
}

// One record is shown three times: second in segment A, first in segment B, and alone in the
// workspace. Each view subscribes to the record, which is how a type change made once reloads
// three meshes.
TEST_F(RETileInstanceTest, EveryViewOfASharedRecordFollowsARenameAndATypeChange) {
    std::shared_ptr<RESegmentInstance> a = Segment("A", {E::Run, E::Run});
    std::shared_ptr<RESegmentInstance> b = main->CreateNewSegment("B");
    main->AddToWorkspace(b);
    std::shared_ptr<RETileData> shared = a->tiles[1];
    b->AddTileToSegment(shared);
    main->AddToWorkspace(shared);
    Step();
    ASSERT_EQ(shared->SubscribedTiles.size(), 3u);
    // The segments and REMain own these views. The raw pointers stay usable until a view is
    // removed from its list.
    std::vector<RETileInstance*> views = {a->tileObjects[1].get(), b->tileObjects[0].get(), main->workspaceTiles[0].get()};
    std::vector<GameObject*> meshes;
    for (RETileInstance* v : views) meshes.push_back(v->Mesh());

    shared->Name = "Shared";
    // Cleared by hand after the rename, so the check below shows that reading the name through the
    // views does not mark the record as edited.
    shared->IsDirty = false;
    for (RETileInstance* v : views) EXPECT_EQ(v->GetHeirarchyName(), "Shared");
    EXPECT_FALSE(shared->IsDirty);

    shared->SetType(E::CornerRight);
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(views[i]->HasMesh());
        EXPECT_NE(views[i]->Mesh(), meshes[i]);
        EXPECT_EQ(views[i]->Mesh()->GetName(), "Gallowin_Track_Right");
    }

    // A tile leaving its segment leaves the record's subscribers and the selection.
    main->SetSelectedHeirarchyObject(b->tileObjects[0].get());
    b->RemoveTileFromList(b->tileObjects[0].get());
    // Segment B's view was selected just before its removal. Dropping it takes the subscribers
    // from 3 to 2 and must also clear the selection, which would otherwise point at a tile that
    // has left.
    EXPECT_EQ(shared->SubscribedTiles.size(), 2u);
    EXPECT_TRUE(main->selectedHierarchyObjects.empty());
}

TEST_F(RETileInstanceTest, ChildRecordsReachEveryViewAndADroppedChildLeavesItsRecordAndTheSelection) {
    std::shared_ptr<RESegmentInstance> a = Segment("A", {E::Run});
    std::shared_ptr<RESegmentInstance> b = main->CreateNewSegment("B");
    main->AddToWorkspace(b);
    std::shared_ptr<RETileData> shared = a->tiles[0];
    b->AddTileToSegment(shared);
    main->AddToWorkspace(shared);
    Step();
    std::vector<RETileInstance*> views = {a->tileObjects[0].get(), b->tileObjects[0].get(), main->workspaceTiles[0].get()};

    // The reference is used to the end of the test, across a duplication and a removal, so the
    // record has to keep its address while the list around it changes.
    RECoinSetData& set = shared->CreateNewCoinSet();
    shared->CreateNewPowerup();
    for (RETileInstance* v : views) {
        ASSERT_EQ(v->editorCoinSets.size(), 1u);
        EXPECT_EQ(v->editorCoinSets[0].record, &set);
        EXPECT_GT(v->editorCoinSets[0].object->polyCount, 0);  // in the scene under each mesh
    }
    EXPECT_EQ(set.subscribedEditorCoinSets.size(), 3u);

    views[0]->Duplicate(set);  // Control + D in one view
    for (RETileInstance* v : views) EXPECT_EQ(v->editorCoinSets.size(), 2u);
    EXPECT_TRUE(views[0]->expanded);  // offered for selection in the view that asked

    // Taken while the copy exists, so removing it must lower the total by exactly the copy's own
    // count.
    const int before = views[1]->GetPolyCountIncludingChildren();
    const int copyPolys = views[1]->editorCoinSets[1].object->polyCount;
    main->SetSelectedHeirarchyObject(views[2]->editorCoinSets[1].object.get());
    // Removal is requested through the third view but measured on the second, which shows that it
    // acts on the shared record. Index 1 is the copy; the original set keeps its three
    // subscribers.
    views[2]->RemoveChild(views[2]->editorCoinSets[1].object.get());
    EXPECT_EQ(shared->CoinSetData.size(), 2u);  // queued for the next frame
    Step();
    for (RETileInstance* v : views) EXPECT_EQ(v->editorCoinSets.size(), 1u);
    EXPECT_EQ(views[1]->GetPolyCountIncludingChildren(), before - copyPolys);
    EXPECT_TRUE(main->selectedHierarchyObjects.empty());
    EXPECT_EQ(set.subscribedEditorCoinSets.size(), 3u);

    // A view dropped with its tile leaves every child record's subscribers.
    b->RemoveTileFromList(views[1]);
    // views[1] was dropped with B's only tile, so it must not be used from here on. The surviving
    // coin set and the power-up each go from 3 subscribers to 2.
    EXPECT_EQ(set.subscribedEditorCoinSets.size(), 2u);
    EXPECT_EQ(shared->Powerups[0]->subscribedPowerups.size(), 2u);
}

TEST_F(RETileInstanceTest, TheGroundGridIsLinesAtTheGridStepAndNoMeshMeansNoGridNoTransformNoToggle) {
    std::shared_ptr<RESegmentInstance> segment = Segment("Grid", {E::Run, E::Run});
    RETileInstance& tile = *segment->tileObjects[1];
    struct Case {
        float step;
        std::size_t lines;
    };
    // Lines start at -19.995 and advance by the step across a span of 39.99, in two directions. A
    // step of 1.5 fits 26 whole steps, giving 27 lines each way and 54 in total; 3 gives 14 each
    // way, and 40 leaves just the starting line. A zero step would make no progress, so it draws
    // nothing, as does NaN.
    for (const Case& c : {Case{1.5f, 54}, Case{3.0f, 28}, Case{40.0f, 2}, Case{0.0f, 0}, Case{NAN, 0}}) {
        SCOPED_TRACE(c.step);
        RESettings::Gridstep = c.step;
        WorldLines::Clear();
        tile.OnPostRender();
        ASSERT_EQ(WorldLines::Segments().size(), c.lines);
    }
    // Gridstep is shared by the whole editor and the last case left it at NaN, so a usable step is
    // restored before the line positions are checked.
    RESettings::Gridstep = 1.5f;
    WorldLines::Clear();
    tile.OnPostRender();
    const WorldLines::Segment& first = WorldLines::Segments()[0];
    EXPECT_NEAR(first.from.x, -19.995f, 1e-3);
    EXPECT_NEAR(first.from.z, L - 19.995f, 1e-3);
    EXPECT_NEAR(first.to.z, L + 19.995f, 1e-3);
    EXPECT_NEAR(first.from.y, 0.01f, 1e-4);
    EXPECT_EQ(first.color, RESettings::GridColor);

    GameObject* renderer = tile.FirstRendererObject();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(segment->ToggleAllTiles());
    EXPECT_FALSE(renderer->activeSelf());
    // The segment toggle above hid the renderer, so this single toggle brings it back; both report
    // true because there was a mesh to act on.
    EXPECT_TRUE(tile.ToggleMeshVisibility());
    EXPECT_TRUE(renderer->activeSelf());

    // This view was never added to the scene, so it has no mesh. Asking twice for its transform
    // gives null both times but logs once.
    auto bare = std::make_shared<RETileInstance>(Tile("Bare", E::Run));
    LogCapture log;
    EXPECT_EQ(bare->GetCurrentTransform(), nullptr);
    EXPECT_EQ(bare->GetCurrentTransform(), nullptr);
    EXPECT_EQ(log.Count("Bad Transform for RETileInstance["), 1u);
    EXPECT_FALSE(bare->ToggleMeshVisibility());
    WorldLines::Clear();
    bare->OnPostRender();
    EXPECT_TRUE(WorldLines::Segments().empty());
    RESegmentInstance empty;
    EXPECT_FALSE(empty.ToggleAllTiles());
}

// A click passes through two frames: the first draws the GUI and queues the action, the second
// carries it out. Changing lists during the pass would alter the rows being drawn.
TEST_F(RETileInstanceTest, HierarchyRowsAndInspectorButtonsQueueTheirWorkForTheNextFrame) {
    std::shared_ptr<RESegmentInstance> segment = Segment("Rows", {E::Run, E::CornerLeft});
    RecordingGui& gui = main->recordingGui;
    EXPECT_NE(gui.Find("Workspace/Rows"), nullptr);
    EXPECT_EQ(gui.Find("Workspace/Rows/Rows0"), nullptr);  // collapsed
    gui.Click("Workspace/Rows/expand");
    Step();
    Step();
    ASSERT_NE(gui.Find("Workspace/Rows/Rows1"), nullptr);
    EXPECT_EQ(gui.Find("Workspace/Rows/expand")->text, "-");

    main->UnselectAllObjects();
    gui.Click("Workspace/Rows/Rows1");
    Step();  // the pass queues the selection
    EXPECT_TRUE(main->selectedHierarchyObjects.empty());
    Step();
    ASSERT_EQ(main->selectedHierarchyObjects.size(), 1u);
    RETileInstance& tile = *segment->tileObjects[1];
    EXPECT_EQ(main->selectedHierarchyObjects[0], &tile);
    EXPECT_EQ(tile.selectedIndex, 1);
    // The selection ran in the previous frame, and the inspector for it is drawn in this one.
    Step();
    ASSERT_NE(gui.Find("Tile Inspector/Bend"), nullptr);  // a corner in a segment
    EXPECT_EQ(gui.Find("Tile Inspector/Bend")->text, "Bend Segment");
    EXPECT_NE(gui.Find("Tile Inspector/Remove Tile From Segment"), nullptr);

    gui.Click("Tile Inspector/+ Coin Set");
    Step();
    EXPECT_TRUE(tile.data->CoinSetData.empty());  // not during the pass
    Step();
    EXPECT_EQ(tile.data->CoinSetData.size(), 1u);

    gui.Click("Tile Inspector/Move Up List");
    Step();
    Step();
    EXPECT_EQ(segment->tileObjects[0].get(), &tile);
    EXPECT_EQ(segment->tiles[0], tile.data);
    // The left corner now comes first, so the straight behind it is turned to 270 degrees; before
    // the move the straight led at 0.
    EXPECT_NEAR(Turn(*segment->tileObjects[1]), 270.0f, 1e-2);  // after the left corner now

    gui.Click("Tile Inspector/_");
    Step();
    Step();
    EXPECT_TRUE(main->selectedHierarchyObjects.empty());
}

// Shift is read when the queued creation runs, not when the button is pressed. The power-up is
// made without Shift and leaves the selection alone; the coin set is made with it.
TEST_F(RETileInstanceTest, ShiftHeldWhenACreationRunsExpandsTheTileAndSelectsTheNewChild) {
    std::shared_ptr<RESegmentInstance> segment = Segment("Make", {E::Run});
    RETileInstance& tile = *segment->tileObjects[0];
    main->SetSelectedHeirarchyObject(&tile);
    Step();
    const std::vector<std::pair<std::string, int>> breakdown = tile.polyCounts;

    gui().Click("Tile Inspector/+ Powerup");
    Step();
    Step();
    ASSERT_EQ(tile.editorPowerups.size(), 1u);
    EXPECT_FALSE(tile.expanded);
    EXPECT_EQ(main->selectedHierarchyObjects[0], &tile);
    // Another frame is needed for the inspector label to be redrawn with the new total.
    Step();
    // The total counts the new power-up at once; the breakdown waits for the next AddToScene.
    const int withPowerup = tile.GetPolyCountIncludingChildren();
    EXPECT_GT(withPowerup, tile.polyCount);
    EXPECT_EQ(gui().Find("Tile Inspector/label3")->text, "Polys: " + std::to_string(withPowerup));
    EXPECT_EQ(tile.polyCounts, breakdown);

    gui().Click("Tile Inspector/+ Coin Set");
    Step();  // the press queues the creation
    // Queued between the two frames, so the key is up during the press and down when the creation
    // runs.
    Input::QueueKey(KeyCode::LeftShift, true);
    Step();  // Shift is held when it runs
    Input::QueueKey(KeyCode::LeftShift, false);
    ASSERT_EQ(tile.editorCoinSets.size(), 1u);
    EXPECT_TRUE(tile.expanded);
    Step();  // the new child's row click runs
    ASSERT_EQ(main->selectedHierarchyObjects.size(), 1u);
    EXPECT_EQ(main->selectedHierarchyObjects[0], tile.editorCoinSets[0].object.get());
}

TEST_F(RETileInstanceTest, SpawnDistanceFieldsTakeOnlyFiniteNumbersNotBelowZero) {
    std::shared_ptr<RESegmentInstance> segment = Segment("Spawn", {E::Run});
    main->SetSelectedHeirarchyObject(segment.get());
    segment->MinSpawn = 1.0f;
    struct Case {
        const char* typed;
        float stored;
    };
    // The first entry moves the value from 1 to 2.5, so the rejected inputs after it are compared
    // with a value that was really typed. 1e39 is a valid number but exceeds the float range, and
    // zero is the lowest accepted value.
    const Case cases[] = {{"2.5", 2.5f}, {"abc", 2.5f}, {"-1", 2.5f}, {"nan", 2.5f}, {"inf", 2.5f}, {"1e39", 2.5f}, {"0", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        main->recordingGui.Type("Segment Inspector/Min Spawn", c.typed);
        Step();
        EXPECT_EQ(segment->MinSpawn, c.stored);
        // Leaving the field makes it show the stored value again, so rejected text such as "abc"
        // is replaced by the formatted number.
        main->recordingGui.Blur();
        Step();
        EXPECT_EQ(main->recordingGui.Find("Segment Inspector/Min Spawn")->text, REUtility::JSONParsing::TwoDecimals(c.stored));
    }
}

TEST_F(RETileInstanceTest, AClickOnATileInTheOpenViewSelectsItTheNextFrame) {
    std::shared_ptr<RESegmentInstance> segment = Segment("Pick", {E::Run});
    main->UnselectAllObjects();
    // Two seconds of frames at 1/60. The screen point is computed once below, so the camera must
    // have stopped moving before then.
    for (int i = 0; i < 120; ++i) Step();  // the camera settles over the workspace
    // A ray from the camera through the tile's centre, in screen pixels.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    Vector3 onScreen = camera->WorldToScreenPoint(segment->tileObjects[0]->GetWorldPosition());
    Input::QueueMouseButton(0, true, {onScreen.x, onScreen.y});
    Step();
    Input::QueueMouseButton(0, false, {onScreen.x, onScreen.y});
    // The press has been handled by one frame, but the selection is queued, so nothing is selected
    // until the next Step.
    EXPECT_TRUE(main->selectedHierarchyObjects.empty());
    Step();
    ASSERT_EQ(main->selectedHierarchyObjects.size(), 1u);
    EXPECT_EQ(main->selectedHierarchyObjects[0], segment->tileObjects[0].get());
}

}  // namespace
