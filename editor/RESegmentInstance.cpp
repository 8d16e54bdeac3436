/*
 * Keeps a segment's list of tile records in step with the workspace objects that show them, places
 * those objects and draws the segment's inspector. Methods that edit the lists call
 * SyncTileObjects first, so that index k means the same tile in both. Placement takes two passes:
 * RefreshPositions works with slots in a straight row, and UpdateVisualsForCorners then lays the
 * tile visuals along the turning path from CornerLayout. Tile objects hang under one root object,
 * which AddToScene creates; without it, edits still change the lists.
 */
#include "editor/RESegmentInstance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "editor/CreateTileDialog.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "editor/REUtility.h"
#include "editor/RenameDialog.h"
#include "editor/TileExplorerWindow.h"
#include "engine/ImmediateGui.h"
#include "engine/NumberText.h"
#include "core/records/LevelEnum.h"

using JSONParsing = REUtility::JSONParsing;

namespace {

// The dropdown's entries, built on the first call and kept. The inspector casts an entry's index
// straight to SegmentSpawnLoc, so the order has to stay that of the enum's values.
const std::vector<std::string>& LocationNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (std::string_view n : LevelEnum<SegmentSpawnLoc>::names) out.emplace_back(n);
        return out;
    }();
    return names;
}

// Straight-row slot of tile k relative to the segment's root: slot 0 is the origin, slot 2 lies at
// z = 2 x 39.99 = 79.98.
Vector3 TileSlot(std::size_t k) { return {0.0f, 0.0f, static_cast<float>(k) * RESegmentInstance::TileLength}; }

}  // namespace

RESegmentInstance::RESegmentInstance(const RESegmentInstance& other) : REBaseInstance() { *this = other; }

RESegmentInstance& RESegmentInstance::operator=(const RESegmentInstance& other) {
    if (this == &other) return *this;
    // The record only: the tile objects and the scene belong to the segment that made them.
    Name = other.Name;
    ShouldTest = other.ShouldTest;
    isEditorDevVersion = other.isEditorDevVersion;
    shouldSpawnRandomTokens = other.shouldSpawnRandomTokens;
    MaxPolyCount = other.MaxPolyCount;
    segmentLocation = other.segmentLocation;
    // Copies the pointers, so both segments share the same tile records and an edit to a tile's
    // record shows in both. tileObjects stays as it was until the next SyncTileObjects.
    tiles = other.tiles;
    MinSpawn = other.MinSpawn;
    MaxSpawn = other.MaxSpawn;
    isDirty = other.isDirty;
    return *this;
}

RESegmentInstance::~RESegmentInstance() {
    // Dropped before the root is destroyed; left to member destruction, the list would be released
    // only after this body, when the root has already been given up.
    tileObjects.clear();
    if (GameObject* root = renderParent.Get()) GameObject::Destroy(root);
}

std::string RESegmentInstance::ConstructJSONString() const {
    std::string json = "{";
    JSONParsing::AppendKeyValueJSONPair(json, "Name", Name);
    JSONParsing::AppendKeyValueJSONPair(json, "ShouldTest", ShouldTest);
    JSONParsing::AppendKeyValueJSONPair(json, "EditorDev", isEditorDevVersion);
    JSONParsing::AppendKeyValueJSONPair(json, "RandomTokenSpawning", shouldSpawnRandomTokens);
    JSONParsing::AppendKeyValueJSONPair(json, "MaxPolyCount", MaxPolyCount);
    JSONParsing::AppendKeyValueJSONPair(json, "location", LevelEnumName(segmentLocation));
    std::string names;
    // Tiles are written by name only and null records are skipped. Tiles A and B give ["A","B"],
    // and a segment without tiles gives [].
    for (const auto& tile : tiles)
        if (tile) names += (names.empty() ? "" : ",") + JSONParsing::Quote(tile->Name);
    JSONParsing::AppendKeyRawJSON(json, "Tiles", "[" + names + "]");
    JSONParsing::AppendKeyRawJSON(json, "MinSpawnDistance", "\"" + JSONParsing::GeneralText(MinSpawn) + "\"");
    JSONParsing::AppendKeyRawJSON(json, "MaxSpawnDistance", "\"" + JSONParsing::GeneralText(MaxSpawn) + "\"");
    JSONParsing::AppendKeyValueJSONPair(json, "TimeUntilNextAllowed", "0");
    return json + "}";
}

std::vector<RESegmentInstance::TilePlacement> RESegmentInstance::CornerLayout() const {
    std::vector<TilePlacement> placements;
    placements.reserve(tiles.size());
    Vector3 at;
    int heading = 0;  // enCellDir: North 0, East 1, South 2, West 3
    for (const auto& tile : tiles) {
        // Recorded before the turn, so a corner tile faces the way the course enters it and only
        // the tiles after it turn. Run, CornerLeft, Run gives (0, 0, 0) and (0, 0, 39.99) at 0
        // degrees, then (-39.99, 0, 39.99) at 270.
        placements.push_back({at, static_cast<enCellDir>(heading), static_cast<float>(heading) * 90.0f});
        EnCellType type = tile ? tile->Type() : EnCellType::Run;
        // A left turn adds 3 instead of subtracting 1, which keeps the heading within 0 to 3: from
        // North, (0 + 3) % 4 = 3, West.
        if (type == EnCellType::CornerLeft) heading = (heading + 3) % 4;
        else if (type == EnCellType::CornerRight) heading = (heading + 1) % 4;
        switch (heading) {
            case 0: at.z += TileLength; break;
            case 1: at.x += TileLength; break;
            case 2: at.z -= TileLength; break;
            default: at.x -= TileLength; break;
        }
    }
    return placements;
}

// Tries each tile as the start of a window. Counts of 10, 20, 30 with a window of 2 give the sums
// 30, 50 and 30, so the result is 50. A window of 0 or less gives 0.
int RESegmentInstance::SequentialPolys(const std::vector<int>& perTile, int window) {
    long long best = 0;
    for (std::size_t i = 0; i < perTile.size(); ++i) {
        long long sum = 0;
        for (std::size_t j = i; j < perTile.size() && j < i + static_cast<std::size_t>(std::max(window, 0)); ++j) sum += perTile[j];
        best = std::max(best, sum);
    }
    // The sums are kept in a wider type and capped here, so very large counts do not wrap to a
    // negative result.
    return static_cast<int>(std::min<long long>(best, std::numeric_limits<int>::max()));
}

// ---- tiles ----

void RESegmentInstance::SyncTileObjects() {
    // An unchanged list costs only this comparison, so syncing before each draw or edit is cheap.
    // Different sizes skip the loop, which keeps k within tileObjects.
    bool changed = tileObjects.size() != tiles.size();
    for (std::size_t k = 0; !changed && k < tiles.size(); ++k) changed = tileObjects[k]->data != tiles[k];
    if (!changed) return;
    std::vector<std::shared_ptr<RETileInstance>> old;
    old.swap(tileObjects);
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        if (!tiles[k]) continue;
        // Matches by record, not by position, so a reordered tile keeps its object. A matched
        // object leaves old, so a record listed twice gets two objects, and whatever remains in
        // old at the end no longer has an entry.
        auto reuse = std::find_if(old.begin(), old.end(), [&](const auto& t) { return t && t->data == tiles[k]; });
        std::shared_ptr<RETileInstance> tile;
        if (reuse != old.end()) {
            tile = std::move(*reuse);
            old.erase(reuse);
        } else {
            tile = std::make_shared<RETileInstance>(tiles[k]);
            tile->currentParent = this;
            if (GameObject* root = renderParent.Get()) tile->AddToScene(&root->GetTransform(), TileSlot(k));
        }
        tile->currentParent = this;
        tileObjects.push_back(std::move(tile));
    }
    // A null record has no tile to show: it leaves the list.
    tiles.erase(std::remove(tiles.begin(), tiles.end(), nullptr), tiles.end());
    // Deselected as well as taken out of the scene, so the editor's selection does not stay on an
    // object this segment has dropped.
    for (const auto& gone : old) {
        if (REMain* main = REMain::Instance.Get()) main->UnselectObjectIfSelected(gone.get());
        gone->RemoveFromScene();
    }
}

void RESegmentInstance::AddTileToSegment(const std::shared_ptr<RETileInstance>& tile, bool addToScene) {
    if (!tile) return;
    // Catches up with outside changes to tiles first; otherwise the two entries appended below
    // could land at different indexes.
    SyncTileObjects();
    tiles.push_back(tile->data);
    tileObjects.push_back(tile);
    tile->currentParent = this;
    GameObject* root = renderParent.Get();
    if (addToScene && root) {
        tile->AddToScene(&root->GetTransform(), TileSlot(tileObjects.size() - 1));
        RefreshPositions();
        UpdateVisualsForCorners();
    } else {
        RefreshPositions();
    }
    isDirty = true;
}

void RESegmentInstance::AddTileToSegment(const std::shared_ptr<RETileData>& tile, bool addToScene) {
    if (tile) AddTileToSegment(std::make_shared<RETileInstance>(tile), addToScene);
}

void RESegmentInstance::MoveTileUpList(RETileInstance* tile) {
    SyncTileObjects();
    for (std::size_t k = 1; k < tileObjects.size(); ++k) {
        if (tileObjects[k].get() != tile) continue;
        std::swap(tileObjects[k], tileObjects[k - 1]);
        std::swap(tiles[k], tiles[k - 1]);
        break;
    }
    RefreshPositions();
}

void RESegmentInstance::MoveTileDownList(RETileInstance* tile) {
    SyncTileObjects();
    // Written as k + 1 < size because size() - 1 would wrap around to a huge unsigned number on an
    // empty list.
    for (std::size_t k = 0; k + 1 < tileObjects.size(); ++k) {
        if (tileObjects[k].get() != tile) continue;
        std::swap(tileObjects[k], tileObjects[k + 1]);
        std::swap(tiles[k], tiles[k + 1]);
        break;
    }
    RefreshPositions();
}

void RESegmentInstance::RemoveTileFromList(RETileInstance* tile) {
    SyncTileObjects();
    for (std::size_t k = 0; k < tileObjects.size(); ++k) {
        if (tileObjects[k].get() != tile) continue;
        // Keeps the object alive past the erase: the list may hold the last reference, and the
        // calls below still need the tile.
        std::shared_ptr<RETileInstance> gone = tileObjects[k];
        tileObjects.erase(tileObjects.begin() + static_cast<std::ptrdiff_t>(k));
        tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(k));
        if (REMain* main = REMain::Instance.Get()) main->UnselectObjectIfSelected(gone.get());
        gone->RemoveFromScene();
        gone->currentParent = nullptr;
        RefreshPositions();
        isDirty = true;
        return;
    }
}

int RESegmentInstance::GetPolysAtTileIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(tileObjects.size())) return 0;
    return tileObjects[static_cast<std::size_t>(index)]->GetPolyCountIncludingChildren();
}

// Measures the tile objects as they stand, without syncing. Unlike GetPolyCountIncludingChildren,
// the result is the heaviest run of neighbouring tiles, not the total of the whole segment.
int RESegmentInstance::GetMaxPolys(int numTilesToCheck) const {
    std::vector<int> perTile(tileObjects.size());
    for (std::size_t k = 0; k < tileObjects.size(); ++k) perTile[k] = GetPolysAtTileIndex(static_cast<int>(k));
    return SequentialPolys(perTile, numTilesToCheck);
}

int RESegmentInstance::GetPolyCountIncludingChildren() const {
    int sum = 0;
    for (const auto& tile : tileObjects) sum += tile->GetPolyCountIncludingChildren();
    return sum;
}

void RESegmentInstance::UpdateVisualsForCorners() {
    SyncTileObjects();
    // Computed after the sync, which removes null records; before it, a null entry would shift
    // each later placement against its tile object.
    std::vector<TilePlacement> layout = CornerLayout();
    for (std::size_t k = 0; k < tileObjects.size() && k < layout.size(); ++k) {
        tileObjects[k]->currentParent = this;
        tileObjects[k]->SetVisualPosition(layout[k].yRotation, layout[k].position);
    }
}

bool RESegmentInstance::ToggleAllTiles() {
    GameObject* first = nullptr;
    for (const auto& tile : tileObjects)
        if ((first = tile->FirstRendererObject())) break;
    if (!first) return false;
    // The first tile with a renderer decides for all, so a mixed segment becomes uniform: if the
    // first is shown and the second hidden, both end up hidden.
    const bool show = !first->activeSelf();
    for (const auto& tile : tileObjects)
        if (GameObject* renderer = tile->FirstRendererObject()) renderer->SetActive(show);
    return true;
}

void RESegmentInstance::SetSegmentLocation(SegmentSpawnLoc location) {
    if (location == segmentLocation) return;
    segmentLocation = location;
    // Marked before the root check, because the record changes outside the scene too. In that case
    // the tiles keep their variations.
    isDirty = true;
    GameObject* root = renderParent.Get();
    if (!root) return;
    SyncTileObjects();
    for (std::size_t k = 0; k < tileObjects.size(); ++k) {
        RETileInstance& tile = *tileObjects[k];
        tile.currentParent = this;
        // Reset before AddToScene, so that the mesh is rebuilt with variation 0 and not with the
        // one picked for the old location.
        if (tile.data->Variation() != 0) tile.data->SetVariation(0);
        tile.AddToScene(&root->GetTransform(), TileSlot(k));
    }
    UpdateVisualsForCorners();
}

// ---- scene ----

void RESegmentInstance::AddToScene(Transform* parent, Vector3 newPosition) {
    position = newPosition;
    GameObject* root = renderParent.Get();
    // A repeated call reuses the root instead of making a second one; a null parent then leaves it
    // under its present parent.
    if (!root) {
        root = GameObject::Create("Segment " + Name, parent ? &parent->gameObject() : nullptr);
        renderParent = root;
    } else if (parent) {
        root->SetParent(&parent->gameObject());
    }
    root->GetTransform().SetPosition(newPosition);
    SyncTileObjects();
    for (std::size_t k = 0; k < tileObjects.size(); ++k) {
        tileObjects[k]->currentParent = this;
        tileObjects[k]->AddToScene(&root->GetTransform(), TileSlot(k));
    }
    // Only the straight slots are refreshed here; a caller that wants the corner layout calls
    // UpdateVisualsForCorners afterwards.
    RefreshPositions();
}

void RESegmentInstance::SetPosition(Vector3 newPosition) {
    // Stored even without a root, since GetWorldPosition falls back on it then.
    position = newPosition;
    if (GameObject* root = renderParent.Get()) root->GetTransform().SetPosition(newPosition);
    RefreshPositions();
}

void RESegmentInstance::RefreshPositions() {
    for (std::size_t k = 0; k < tileObjects.size(); ++k) {
        tileObjects[k]->SetPosition(TileSlot(k));
        tileObjects[k]->RefreshPositions();
    }
}

void RESegmentInstance::RemoveFromScene() {
    for (const auto& tile : tileObjects) tile->RemoveFromScene();
    if (GameObject* root = renderParent.Get()) GameObject::Destroy(root);
    renderParent.Reset();
}

Vector3 RESegmentInstance::GetWorldPosition() const {
    GameObject* root = renderParent.Get();
    return root ? root->GetTransform().GetPosition() : position;
}

void RESegmentInstance::Refresh() {
    SyncTileObjects();
    for (const auto& tile : tileObjects) tile->Refresh();
}

// ---- GUI ----

void RESegmentInstance::UpdateGUIWidgets() { typeDropDown.selectedItemIndex = static_cast<int>(segmentLocation); }

void RESegmentInstance::DrawGUIInHierarchy(ImmediateGui& gui, int level) {
    DrawHierarchyRow(gui, level, true);
    if (expanded) DrawExpandedGUI(gui, level + 1);
}

void RESegmentInstance::DrawExpandedGUI(ImmediateGui& gui, int level) {
    SyncTileObjects();
    gui.PushId(GetHeirarchyName());
    for (std::size_t k = 0; k < tileObjects.size(); ++k) {
        tileObjects[k]->currentParent = this;
        tileObjects[k]->indexOnDraw = static_cast<int>(k);
        tileObjects[k]->DrawGUIInHierarchy(gui, level);
    }
    gui.PopId();
}

void RESegmentInstance::SpawnField(ImmediateGui& gui, const char* id, float& value) {
    const std::string shown = JSONParsing::TwoDecimals(value);
    const std::string typed = gui.TextArea(id, shown, 40);
    // Compared as text, so a value the field can only show rounded is left alone: 1.234 shows as
    // 1.23 and stays 1.234 until the text is edited.
    if (typed == shown) return;
    std::optional<float> parsed = NumberText::ParseFloat(typed);
    // Only a finite number, not below 0, that differs is taken; anything else is dropped.
    if (!parsed || !std::isfinite(*parsed) || *parsed < 0.0f || *parsed == value) return;
    value = *parsed;
    isDirty = true;
}

bool RESegmentInstance::DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) {
    BeginInspector(gui, "Segment Inspector");
    gui.BeginHorizontal();
    gui.Label(Name);
    gui.Label("Polys: " + std::to_string(GetMaxPolys(RESettings::NumTilesToCheckForLimits)));
    if (gui.Button("Rename", "Rename")) {
        Later([](REBaseInstance& self) {
            auto& segment = static_cast<RESegmentInstance&>(self);
            auto dialog = RovOziv::BaseWindow::GetWindow<RovOziv::RenameDialog>();
            dialog->isTile = false;
            dialog->originalName = segment.Name;
            // A segment owned by a shared_ptr is reached through weak, so a rename confirmed after
            // it is gone does nothing. raw is set only when no shared_ptr owns the segment.
            std::weak_ptr<REBaseInstance> weak = segment.weak_from_this();
            RESegmentInstance* raw = weak.expired() ? &segment : nullptr;
            dialog->finishAction = [weak, raw](const std::string& name) {
                std::shared_ptr<REBaseInstance> s = weak.lock();
                if (s) static_cast<RESegmentInstance&>(*s).Name = name;
                else if (raw) raw->Name = name;
            };
            dialog->Open();
        });
    }
    gui.EndHorizontal();
    gui.Space(16);
    gui.BeginHorizontal();
    gui.Label("Type:");
    // Loads the record's location into the dropdown first, so a choice that differs from before
    // comes from the list itself, not from a stale index.
    UpdateGUIWidgets();
    const int before = typeDropDown.selectedItemIndex;
    const int choice = typeDropDown.List(gui, "Type", LocationNames());
    gui.EndHorizontal();
    if (choice != before && choice >= 0 && choice < static_cast<int>(LocationNames().size()))
        SetSegmentLocation(static_cast<SegmentSpawnLoc>(choice));
    gui.Space(16);
    gui.BeginHorizontal();
    gui.Label("Min Spawn:");
    SpawnField(gui, "Min Spawn", MinSpawn);
    gui.Space(40);
    gui.Label("Max Spawn:");
    SpawnField(gui, "Max Spawn", MaxSpawn);
    gui.EndHorizontal();
    gui.Space(16);
    gui.BeginHorizontal();
    if (gui.Button("Create New Tile", "Create New Tile")) {
        Later([](REBaseInstance& self) {
            auto dialog = RovOziv::BaseWindow::GetWindow<RovOziv::CreateTileDialog>();
            dialog->segmentToAddTo = &static_cast<RESegmentInstance&>(self);
            dialog->Open();
        });
    }
    if (gui.Button("Add Existing Tile", "Add Existing Tile")) RovOziv::BaseWindow::GetWindow<RovOziv::TileExplorerWindow>()->Open();
    gui.EndHorizontal();
    gui.Space(32);
    if (gui.Button("Remove Segment From Workspace", "Remove Segment From Workspace")) {
        // Handed to Later instead of being done here, because the lines below still read and draw
        // this segment's fields.
        Later([](REBaseInstance& self) {
            if (REMain* main = REMain::Instance.Get()) main->RemoveFromWorkspace(&self);
        });
    }
    gui.BeginHorizontal();
    gui.Label("Editor Use Only:");
    if (bool v = gui.Toggle("Editor Use Only", "", isEditorDevVersion); v != isEditorDevVersion) {
        isEditorDevVersion = v;
        isDirty = true;
    }
    gui.Label("Spawn Random Tokens:");
    if (bool v = gui.Toggle("Spawn Random Tokens", "", shouldSpawnRandomTokens); v != shouldSpawnRandomTokens) {
        shouldSpawnRandomTokens = v;
        isDirty = true;
    }
    gui.EndHorizontal();
    if (!tileObjects.empty() && gui.Button("Toggle All Tiles", "Toggle All Tiles")) ToggleAllTiles();
    return EndInspector(gui, pointer);
}
