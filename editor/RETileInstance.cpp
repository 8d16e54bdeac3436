/*
 * Shows a tile record in the editor: it builds the model and child objects, places them in the
 * scene and draws the hierarchy rows and inspector. Edits go to the shared RETileData, whose
 * notices come back through the OnCreated, OnRemoved and OnTile methods and rebuild what is shown.
 * AddToScene is the central rebuild, doing model, position, children, counts and variation list in
 * that order. Inspector buttons that change lists queue their work with Later instead of acting in
 * the middle of drawing. The variation names are shared by all tile objects, so they are checked
 * before the drop-down is drawn.
 */
#include "editor/RETileInstance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "editor/REChildFactory.h"
#include "editor/REMain.h"
#include "editor/REMaterialManager.h"
#include "editor/RESegmentInstance.h"
#include "editor/RESettings.h"
#include "editor/REUtility.h"
#include "editor/RenameDialog.h"
#include "engine/Assets.h"
#include "engine/ImmediateGui.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/Quaternion.h"
#include "engine/WorldLines.h"
#include "core/records/LevelEnum.h"
#include "runner/VornEnvironmentManager.h"
#include "runner/VornEnvironmentSet.h"

namespace {

using Set = VornEnvironmentSet;

// The art sets a tile's variations are counted in.
enum class ArtSet { City1, City2, Park1, Park2, WildWest, Minecart, CupContest };

// Which art set the holding segment's location selects for the variation list.
ArtSet VariationSet(SegmentSpawnLoc location) {
    switch (location) {
        case SegmentSpawnLoc::City2:
        case SegmentSpawnLoc::FromCity2: return ArtSet::City2;
        case SegmentSpawnLoc::Park:
        case SegmentSpawnLoc::FromPark: return ArtSet::Park1;
        case SegmentSpawnLoc::Park2:
        case SegmentSpawnLoc::FromPark2:
        case SegmentSpawnLoc::FromPart3:
        case SegmentSpawnLoc::Park3: return ArtSet::Park2;
        case SegmentSpawnLoc::FromWildWest:
        case SegmentSpawnLoc::WildWest: return ArtSet::WildWest;
        case SegmentSpawnLoc::MinecartMinigame:
        case SegmentSpawnLoc::FromMinecart: return ArtSet::Minecart;
        case SegmentSpawnLoc::CupContest: return ArtSet::CupContest;
        // Locations without a set of their own, among them Anywhere and the two portal ones, count
        // as City1.
        default: return ArtSet::City1;
    }
}

// The models' table: FromMinecart takes the city models here, unlike the variation count.
ArtSet MeshSet(SegmentSpawnLoc location) {
    return location == SegmentSpawnLoc::FromMinecart ? ArtSet::City1 : VariationSet(location);
}

int TileAmount(ArtSet set, EnCellType type) {
    switch (set) {
        case ArtSet::City1: return Set::City1::GetTileAmount(type);
        case ArtSet::City2: return Set::City2::GetTileAmount(type);
        case ArtSet::Park1: return Set::Park1::GetTileAmount(type);
        case ArtSet::Park2: return Set::Park2::GetTileAmount(type);
        case ArtSet::WildWest: return Set::WildWest::GetTileAmount(type);
        case ArtSet::Minecart: return Set::MinecartMinigame::GetTileAmount(type);
        case ArtSet::CupContest: return Set::CupContest::GetTileAmount(type);
    }
    // Reached only by a value outside the enum; zero leaves the variation list empty.
    return 0;
}

// The art entry for a type: a list indexed by the variation, or a single entry.
struct ArtChoice {
    // When `list` is set it decides and `single` is ignored; when it is null, the variation plays
    // no part.
    const Set::Table* list = nullptr;
    Set::Entry single;
};

ArtChoice Choose(ArtSet set, EnCellType type) {
    // Corners come from the CupContest entries whatever the location, so this test has to precede
    // the switch on the set.
    if (type == EnCellType::CornerLeft) return {nullptr, Set::CupContest::leftCorner};
    if (type == EnCellType::CornerRight) return {nullptr, Set::CupContest::rightCorner};
    const bool known = type == EnCellType::StartTile || type == EnCellType::Run || type == EnCellType::CrossRoad ||
                       type == EnCellType::AreaTransition;
    // Types with no list of their own fall back to the City1 transition tiles, also in the other
    // sets.
    if (!known) return {&Set::City1::TransitionTiles, nullptr};
    // StartTile and Run share the straight list; only crossroads and transitions have their own.
    auto fourLists = [type](const Set::Table& straight, const Set::Table& cross, const Set::Table& transition) {
        if (type == EnCellType::CrossRoad) return ArtChoice{&cross, nullptr};
        if (type == EnCellType::AreaTransition) return ArtChoice{&transition, nullptr};
        return ArtChoice{&straight, nullptr};
    };
    switch (set) {
        case ArtSet::City1: return fourLists(Set::City1::StraightTiles, Set::City1::CrossroadTiles, Set::City1::TransitionTiles);
        case ArtSet::City2: return fourLists(Set::City2::StraightTiles, Set::City2::CrossroadTiles, Set::City2::TransitionTiles);
        case ArtSet::Park1: return fourLists(Set::Park1::StraightTiles, Set::Park1::CrossroadTiles, Set::Park1::TransitionTiles);
        case ArtSet::Park2: return fourLists(Set::Park2::StraightTiles, Set::Park2::CrossroadTiles, Set::Park2::TransitionTiles);
        case ArtSet::WildWest:
            // WildWest borrows the Minecart starting tiles for its transition; its crossroads,
            // like its start and run tiles, use the straight list.
            if (type == EnCellType::AreaTransition) return {&Set::MinecartMinigame::startingTiles, nullptr};
            return {&Set::WildWest::StraightTiles, nullptr};
        case ArtSet::Minecart:
            if (type == EnCellType::StartTile) return {&Set::MinecartMinigame::startingTiles, nullptr};
            if (type == EnCellType::AreaTransition) return {&Set::MinecartMinigame::transitionTiles, nullptr};
            return {&Set::MinecartMinigame::straightTiles, nullptr};
        case ArtSet::CupContest:
            // The start is one fixed model here, while crossroads and transitions fall through to
            // the straight list.
            if (type == EnCellType::StartTile) return {nullptr, Set::CupContest::start};
            return {&Set::CupContest::straightTiles, nullptr};
    }
    return {&Set::City1::TransitionTiles, nullptr};
}

void EnsureArtSets() {
    // Run before Choose or TileAmount reads the sets. The Initialised test makes repeated calls
    // cheap, so callers need not track whether it has been done.
    VornEnvironmentManager& manager = VornEnvironmentManager::Instance();
    if (!manager.Initialised()) manager.Initialise();
}

std::vector<std::string>& SharedVariationNames() {
    // One list serves all tile objects and holds the names for whichever tile refreshed it last.
    // UpdateVariationWidget compares its size with the record's count to see whether it still
    // fits.
    static std::vector<std::string> names;
    return names;
}

const std::vector<std::string>& TypeNames() {
    // Built once, in the order of the enum's names. The inspector casts the chosen index straight
    // to EnCellType, so index and enum value must stay equal.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (std::string_view n : LevelEnum<EnCellType>::names) out.emplace_back(n);
        return out;
    }();
    return names;
}

void Deselect(REBaseInstance* object) {
    if (REMain* main = REMain::Instance.Get()) main->UnselectObjectIfSelected(object);
}

// Half the side of the drawn grid: lines run from 19.995 before the centre to 19.995 past it,
// 39.99 in all.
constexpr float HalfTile = 19.995f;

}  // namespace

const std::vector<std::string>& RETileInstance::VariationNames() { return SharedVariationNames(); }

void RETileInstance::ResetForTests() { SharedVariationNames() = {}; }

RETileInstance::RETileInstance(std::shared_ptr<RETileData> record) : data(std::move(record)) {
    // A missing record is replaced by a default one, so `data` is never null after this and the
    // other methods use it unchecked.
    if (!data) data = std::make_shared<RETileData>();
    data->Subscribe(this);
    // No model exists yet, so the children are created without entering the scene; AddToScene
    // places them later.
    BuildChildren();
    UpdateGUIWidgets();
}

RETileInstance::~RETileInstance() {
    // Children go before the model they hang under. Unsubscribing must happen before this object
    // is gone, since the record may live on with other tile objects and would call a dead one.
    DropAllChildren();
    if (GameObject* mesh = tileMesh.Get()) GameObject::Destroy(mesh);
    data->Unsubscribe(this);
}

// ---- children ----

template <typename Record>
void RETileInstance::AddChildFor(std::vector<Child<Record>>& list, Record& record, std::shared_ptr<REBaseInstance> object,
                                 Vector3 localPosition) {
    // The factory may give no object. The selection request is dropped with it, or it would pass
    // to some later, unrelated child.
    if (!object) {
        selectNextCreatedObject = false;
        return;
    }
    list.push_back({&record, object});
    // Without a model there is nothing to attach to; the child waits in the list until
    // AddChildrenToScene.
    if (GameObject* mesh = tileMesh.Get()) object->AddToScene(&mesh->GetTransform(), localPosition);
    if (selectNextCreatedObject) SelectChildObject(*object);
    selectNextCreatedObject = false;
}

template <typename Record>
void RETileInstance::DropChildFor(std::vector<Child<Record>>& list, const Record& record) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Child<Record>& c) { return c.record == &record; });
    if (it == list.end()) return;
    // This copy keeps the object alive after the list entry is erased, so it can still leave the
    // scene, its record and the selection.
    std::shared_ptr<REBaseInstance> object = it->object;
    list.erase(it);
    object->RemoveFromScene();
    object->LeaveRecord();
    Deselect(object.get());
}

void RETileInstance::BuildChildren() {
    // The request is meant for one child the user creates. It is set aside so that loading
    // existing records selects nothing, then put back for the next new one.
    const bool select = selectNextCreatedObject;
    selectNextCreatedObject = false;
    for (auto& c : data->CoinData) OnCreated(*c);
    for (auto& o : data->Obstacles) OnCreated(*o);
    for (auto& p : data->Powerups) OnCreated(*p);
    for (auto& s : data->CoinSetData) OnCreated(*s);
    for (auto& c : data->CoinCurveData) OnCreated(*c);
    selectNextCreatedObject = select;
}

void RETileInstance::DropAllChildren() {
    auto drop = [](auto& list) {
        for (auto& child : list) {
            child.object->RemoveFromScene();
            child.object->LeaveRecord();
            Deselect(child.object.get());
        }
        // Cleared only after the loop, so the entries stay valid while the objects are being
        // detached.
        list.clear();
    };
    drop(editorPowerups);
    drop(editorObstacles);
    drop(editorCoins);
    drop(editorCoinSets);
    drop(editorCoinCurves);
}

void RETileInstance::AddChildrenToScene() {
    GameObject* mesh = tileMesh.Get();
    if (!mesh) return;
    Transform* at = &mesh->GetTransform();
    // Positions are read afresh from the records and are local to the tile's model, so a rebuilt
    // model gets its children back where the records say. Obstacles use their start position.
    for (auto& c : editorCoins) c.object->AddToScene(at, c.record->Position());
    for (auto& c : editorObstacles) c.object->AddToScene(at, c.record->StartPosition());
    for (auto& c : editorPowerups) c.object->AddToScene(at, c.record->Position());
    for (auto& c : editorCoinSets) c.object->AddToScene(at, c.record->Position());
    for (auto& c : editorCoinCurves) c.object->AddToScene(at, c.record->Position());
}

// The overload picks the matching list and factory call. These run both for a notice from the
// record and from BuildChildren, so a loaded child and a newly made one take the same path.
void RETileInstance::OnCreated(RECoinData& coin) {
    AddChildFor(editorCoins, coin, REChildFactory::MakeCoin(*this, coin), coin.Position());
}
void RETileInstance::OnCreated(RECoinSetData& set) {
    AddChildFor(editorCoinSets, set, REChildFactory::MakeCoinSet(*this, set), set.Position());
}
void RETileInstance::OnCreated(RECoinCurveData& curve) {
    AddChildFor(editorCoinCurves, curve, REChildFactory::MakeCoinCurve(*this, curve), curve.Position());
}
void RETileInstance::OnCreated(REObstacleData& obstacle) {
    AddChildFor(editorObstacles, obstacle, REChildFactory::MakeObstacle(*this, obstacle), obstacle.StartPosition());
}
void RETileInstance::OnCreated(REPowerupData& powerup) {
    AddChildFor(editorPowerups, powerup, REChildFactory::MakePowerup(*this, powerup), powerup.Position());
}
void RETileInstance::OnRemoved(const RECoinData& coin) { DropChildFor(editorCoins, coin); }
void RETileInstance::OnRemoved(const RECoinSetData& set) { DropChildFor(editorCoinSets, set); }
void RETileInstance::OnRemoved(const RECoinCurveData& curve) { DropChildFor(editorCoinCurves, curve); }
void RETileInstance::OnRemoved(const REObstacleData& obstacle) { DropChildFor(editorObstacles, obstacle); }
void RETileInstance::OnRemoved(const REPowerupData& powerup) { DropChildFor(editorPowerups, powerup); }

void RETileInstance::OnTileValuesReplaced() {
    // The child objects point at records that have been replaced, so they are all dropped and
    // built anew before the widgets and model follow.
    DropAllChildren();
    BuildChildren();
    UpdateGUIWidgets();
    // Only a tile that is already shown is rebuilt; the stored parent and position put it back in
    // the same place.
    if (HasMesh()) AddToScene(parentObject ? &parentObject->GetTransform() : nullptr, position);
}

void RETileInstance::SelectChildObject(REBaseInstance& child) {
    // The tile opens in the hierarchy either way; the child becomes the selection only while the
    // modifier key is held.
    expanded = true;
    if (Input::GetKey(RESettings::CreateAndSelectModifier)) child.OnClickedInHeirarchy();
}

void RETileInstance::RemoveChild(REBaseInstance* child) {
    // Looks for the child by identity in one list and queues the removal from the record. The
    // child object itself goes when the record's OnRemoved notice reaches DropChildFor. Deferring
    // matters because the request can come while these lists are being walked for drawing.
    auto queue = [&](auto& list, auto remove) {
        for (auto& c : list) {
            if (c.object.get() != child) continue;
            auto* record = c.record;
            // Held weakly so that the queued action does not keep the child alive.
            std::weak_ptr<REBaseInstance> object = c.object;
            Later([record, object, remove](REBaseInstance& self) {
                auto& tile = static_cast<RETileInstance&>(self);
                (tile.data.get()->*remove)(*record);
                if (std::shared_ptr<REBaseInstance> o = object.lock()) Deselect(o.get());
            });
            return true;
        }
        return false;
    };
    // A child sits in one list only, so the search ends at the first list that has it.
    if (queue(editorPowerups, &RETileData::RemovePowerup)) return;
    if (queue(editorObstacles, &RETileData::RemoveObstacle)) return;
    if (queue(editorCoins, &RETileData::RemoveCoin)) return;
    if (queue(editorCoinSets, &RETileData::RemoveCoinSet)) return;
    queue(editorCoinCurves, &RETileData::RemoveCoinCurve);
}

void RETileInstance::Duplicate(const RECoinSetData& record) {
    // The flag must be set first: the record notifies during the call below, and AddChildFor uses
    // the flag up there. Other tile objects of the record have their own flag and do not select
    // their copy.
    selectNextCreatedObject = true;
    data->DuplicateCoinSet(record);
}
void RETileInstance::Duplicate(const RECoinCurveData& record) {
    selectNextCreatedObject = true;
    data->DuplicateCoinCurve(record);
}
void RETileInstance::Duplicate(const REObstacleData& record) {
    selectNextCreatedObject = true;
    data->DuplicateObstacle(record);
}
void RETileInstance::Duplicate(const RECoinData& record) {
    selectNextCreatedObject = true;
    data->DuplicateCoin(record);
}
void RETileInstance::Duplicate(const REPowerupData& record) {
    selectNextCreatedObject = true;
    data->DuplicatePowerup(record);
}

int RETileInstance::GetPolyCountIncludingChildren() const {
    // Summed afresh from the current children, unlike the per-category labels, which keep the
    // values of the last UpdatePolyCounts.
    int sum = polyCount;
    auto add = [&sum](const auto& list) {
        for (const auto& c : list) sum += c.object->polyCount;
    };
    add(editorPowerups);
    add(editorObstacles);
    add(editorCoins);
    add(editorCoinSets);
    add(editorCoinCurves);
    return sum;
}

void RETileInstance::ForEachChild(const std::function<void(REBaseInstance&)>& visit) {
    // Visits in the order DrawExpandedGUI draws the rows. `visit` must not add or remove children,
    // because the lists are walked directly.
    for (auto& c : editorPowerups) visit(*c.object);
    for (auto& c : editorObstacles) visit(*c.object);
    for (auto& c : editorCoins) visit(*c.object);
    for (auto& c : editorCoinSets) visit(*c.object);
    for (auto& c : editorCoinCurves) visit(*c.object);
}

void RETileInstance::UpdatePolyCounts() {
    polyCounts.clear();
    // Adds to an existing category or appends a new one, so the lines keep the order in which
    // categories first appear. Two coin sets of 300 and 200 triangles and a curve of 100 give
    // "Coins: 600".
    auto addTo = [this](const std::string& key, int value) {
        for (auto& [name, count] : polyCounts)
            if (name == key) {
                count += value;
                return;
            }
        polyCounts.emplace_back(key, value);
    };
    polyCounts.emplace_back("Scenery", polyCount);
    for (const auto& c : editorCoinSets) addTo("Coins", c.object->polyCount);
    for (const auto& c : editorCoinCurves) addTo("Coins", c.object->polyCount);
    // Obstacles are grouped by kind, so two of the same type share a line and different types get
    // their own.
    for (const auto& c : editorObstacles) addTo(std::string(LevelEnumName(c.record->ObsType())), c.object->polyCount);
    for (const auto& c : editorPowerups) addTo("Powerups", c.object->polyCount);
    polyCountLabels.clear();
    for (const auto& [category, count] : polyCounts) polyCountLabels.push_back(category + ": " + std::to_string(count));
}

// ---- art ----

SegmentSpawnLoc RETileInstance::ArtLocation() const {
    // A tile outside a segment uses Anywhere, which leads to the City1 art.
    return currentParent ? currentParent->segmentLocation : SegmentSpawnLoc::Anywhere;
}

bool RETileInstance::VariationOutsideArtSet() const {
    EnsureArtSets();
    ArtChoice choice = Choose(MeshSet(ArtLocation()), data->Type());
    // A type with a single model has no variations to be outside of. With a list of four, 0 to 3
    // fit and 4 does not.
    if (!choice.list) return false;
    return data->Variation() < 0 || data->Variation() >= static_cast<int>(choice.list->size());
}

std::string RETileInstance::GetResourcePathFromType(EnCellType type, int variation) const {
    EnsureArtSets();
    ArtChoice choice = Choose(MeshSet(ArtLocation()), type);
    Set::Entry entry = choice.single;
    if (choice.list) {
        // Must precede the fallback below, since an empty list has no variation 0 either.
        if (choice.list->empty()) return {};
        if (variation < 0 || variation >= static_cast<int>(choice.list->size())) {
            // Logged once per tile object, as the model may be rebuilt many times. Only the local
            // value falls back to 0; the record keeps its number.
            if (!loggedBadVariation) {
                const_cast<RETileInstance*>(this)->loggedBadVariation = true;
                Log::Warning("Tile " + GetHeirarchyName() + ": variation " + std::to_string(variation) +
                             " is not in this art set; showing variation 0");
            }
            variation = 0;
        }
        entry = (*choice.list)[static_cast<std::size_t>(variation)];
    }
    // An empty path stands for no model; SetMeshFromType reports it.
    return entry ? entry->Path : std::string();
}

void RETileInstance::UpdateVariationWidget(bool force) {
    std::vector<std::string>& names = SharedVariationNames();
    // Equal sizes mean equal contents, because the names are just numbered. A count of -1 never
    // matches and so forces a recount. If another tile left 6 names and this one has 3, the list
    // is rebuilt.
    if (!force && static_cast<int>(names.size()) == data->typeVariations) return;
    EnsureArtSets();
    const SegmentSpawnLoc location = ArtLocation();
    // Counts with VariationSet, not MeshSet, so for FromMinecart the list follows the Minecart set
    // while the model comes from City1.
    const int count = std::max(TileAmount(VariationSet(location), data->Type()), 0);
    data->typeVariations = count;
    names.clear();
    for (int i = 0; i < count; ++i) names.push_back("Variation " + std::to_string(i));
    // Only the widget's index is reset; the record's variation is left alone.
    if (variationDropDown.selectedItemIndex >= count) variationDropDown.selectedItemIndex = 0;
    // The early return above keeps this from opening again on each drawn frame once the count is
    // settled.
    if (location == SegmentSpawnLoc::PortalEntrance || location == SegmentSpawnLoc::PortalEnd) {
        if (REMain* main = REMain::Instance.Get())
            main->OpenDialog("No environment", "NO ENVIRONMENT SELECTED PLEASE SELECT ENVIRONMENT!", {"Do it now pls  :("});
    }
}

void RETileInstance::UpdateGUIWidgets() {
    typeDropDown.selectedItemIndex = static_cast<int>(data->Type());
    // A variation outside the list shows entry 0; the record keeps its own.
    const int variation = data->Variation();
    // While the count is still -1 the number is shown as it is. With a count of 3, variation 2
    // selects entry 2 and variation 5 selects entry 0.
    variationDropDown.selectedItemIndex =
        (variation < 0 || (data->typeVariations >= 0 && variation >= data->typeVariations)) ? 0 : variation;
}

// ---- scene ----

void RETileInstance::SetMeshFromType(EnCellType type, int variation) {
    // The old model goes first, children included, so a failed load below leaves the tile without
    // a model instead of with an outdated one.
    RemoveFromScene();
    const std::string path = GetResourcePathFromType(type, variation);
    GameObject* under = parentObject.Get();
    GameObject* mesh = path.empty() ? nullptr : Assets::InstantiateNow(path, under);
    if (!mesh) {
        Log::Warning("Tile " + GetHeirarchyName() + ": no model for " + std::string(LevelEnumName(type)) +
                     (path.empty() ? "" : " at " + path));
        return;
    }
    REMaterialManager::SetAllChildRenderersBasic(*mesh);
    REUtility::ApplyMeshColliders(mesh);
    // Gives null when no shared_ptr owns this tile; the model then goes without mouse selection.
    if (std::shared_ptr<REBaseInstance> self = weak_from_this().lock()) REUtility::ApplyMouseSelectors(mesh, self);
    polyCount = REUtility::CalculateObjectTriangleCount(*mesh);
    tileMesh = mesh;
}

void RETileInstance::AddToScene(Transform* newParent, Vector3 newPosition) {
    // Kept so that a change of type or an import can rebuild the tile under the same parent.
    parentObject = newParent ? &newParent->gameObject() : nullptr;
    SetMeshFromType(data->Type(), data->Variation());
    // Needs the new model in place, as do the children after it. The counts follow because loading
    // the model sets the tile's own triangle count.
    SetPosition(newPosition);
    AddChildrenToScene();
    UpdatePolyCounts();
    UpdateVariationWidget(true);
}

void RETileInstance::SetPosition(Vector3 newPosition) {
    // Stored even without a model, so that a later rebuild knows where the tile belongs.
    position = newPosition;
    if (GameObject* mesh = tileMesh.Get()) mesh->GetTransform().localPosition = newPosition;
}

void RETileInstance::SetVisualPosition(float yRotation, Vector3 localPosition) {
    GameObject* mesh = tileMesh.Get();
    if (!mesh) return;
    // Moves and turns the model alone and leaves `position` as it was, so the next SetPosition or
    // AddToScene returns the model to the stored place.
    mesh->GetTransform().localPosition = localPosition;
    mesh->GetTransform().localRotation = Quaternion::Euler(0.0f, yRotation, 0.0f);
}

void RETileInstance::RemoveFromScene() {
    // Children leave before the model that carries them is destroyed. They stay in their lists,
    // ready for AddChildrenToScene; DropAllChildren is what discards them.
    for (auto& c : editorPowerups) c.object->RemoveFromScene();
    for (auto& c : editorObstacles) c.object->RemoveFromScene();
    for (auto& c : editorCoins) c.object->RemoveFromScene();
    for (auto& c : editorCoinSets) c.object->RemoveFromScene();
    for (auto& c : editorCoinCurves) c.object->RemoveFromScene();
    if (GameObject* mesh = tileMesh.Get()) GameObject::Destroy(mesh);
    tileMesh.Reset();
}

Vector3 RETileInstance::GetWorldPosition() const {
    GameObject* mesh = tileMesh.Get();
    // Without a model the result is the zero vector, which a caller cannot tell from a tile
    // standing at the origin.
    return mesh ? mesh->GetTransform().GetPosition() : Vector3{};
}

Transform* RETileInstance::GetCurrentTransform() {
    if (GameObject* mesh = tileMesh.Get()) return &mesh->GetTransform();
    // Callers must handle null. The message appears once per tile object, with a hash of its
    // address to tell the objects apart.
    if (!loggedBadTransform) {
        loggedBadTransform = true;
        char hash[32];
        // Sixteen hex digits, enough for a 64-bit hash, and the terminator fit in the 32
        // characters.
        std::snprintf(hash, sizeof hash, "%zx", std::hash<const void*>{}(this));
        Log::Info(std::string("Bad Transform for RETileInstance[") + hash + "]");
    }
    return nullptr;
}

void RETileInstance::OnTileTypeChanged() {
    UpdateGUIWidgets();
    // Rebuilds from the stored `position`, which is why the segment's layout and corner visuals
    // are refreshed only afterwards.
    if (HasMesh()) AddToScene(parentObject ? &parentObject->GetTransform() : nullptr, position);
    if (currentParent) {
        currentParent->RefreshPositions();
        currentParent->UpdateVisualsForCorners();
        if (REMain* main = REMain::Instance.Get()) main->requiresRefresh = true;
    }
    // AddToScene has already recounted if the tile is shown, in which case this returns early.
    UpdateVariationWidget(false);
}

GameObject* RETileInstance::FirstRendererObject() const {
    GameObject* mesh = tileMesh.Get();
    if (!mesh) return nullptr;
    std::vector<MeshShape*> renderers = mesh->GetComponentsInChildren<MeshShape>(true);
    // Null covers both no model and a model without renderers.
    return renderers.empty() ? nullptr : &renderers.front()->gameObject();
}

bool RETileInstance::ToggleMeshVisibility() {
    GameObject* first = FirstRendererObject();
    if (!first) return false;
    // The state lives on this object alone, so a rebuilt model does not remember being hidden.
    // Showing it again relies on the lookup still finding it while inactive.
    first->SetActive(!first->activeSelf());
    return true;
}

void RETileInstance::OnPostRender() {
    GameObject* mesh = tileMesh.Get();
    if (!mesh) return;
    const float step = RESettings::Gridstep;
    // A step too small to draw (or not a number) draws no grid rather than a flood of lines.
    if (!(step >= 0.05f)) return;
    const Vector3 centre = mesh->GetTransform().GetPosition();
    const float h = position.y + 0.01f;
    const Color color = RESettings::GridColor;
    for (int i = 0;; ++i) {
        const float s = static_cast<float>(i) * step;
        // Written as a negated test so that a NaN also ends the loop: an infinite step gives NaN
        // at index 0.
        if (!(s < RESegmentInstance::TileLength)) break;
        const float x = centre.x - HalfTile + s;
        const float z = centre.z - HalfTile + s;
        WorldLines::Add({x, h, centre.z - HalfTile}, {x, h, centre.z + HalfTile}, color);
        WorldLines::Add({centre.x - HalfTile, h, z}, {centre.x + HalfTile, h, z}, color);
    }
}

// ---- GUI ----

void RETileInstance::DrawGUIInHierarchy(ImmediateGui& gui, int level) {
    DrawHierarchyRow(gui, level, true, [this] {
        selectedIndex = indexOnDraw;
        OnClickedInHeirarchy();
    });
    // `expanded` is also set by SelectChildObject, so a newly selected child has its row visible.
    if (expanded) DrawExpandedGUI(gui, level + 1);
}

void RETileInstance::DrawExpandedGUI(ImmediateGui& gui, int level) {
    // Scopes the children's widget ids to this tile, so rows with the same name under different
    // tiles do not share state.
    gui.PushId(GetHeirarchyName());
    for (auto& c : editorPowerups) c.object->DrawGUIInHierarchy(gui, level);
    for (auto& c : editorObstacles) c.object->DrawGUIInHierarchy(gui, level);
    for (auto& c : editorCoins) c.object->DrawGUIInHierarchy(gui, level);
    for (auto& c : editorCoinSets) c.object->DrawGUIInHierarchy(gui, level);
    for (auto& c : editorCoinCurves) c.object->DrawGUIInHierarchy(gui, level);
    gui.PopId();
}

bool RETileInstance::DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) {
    BeginInspector(gui, "Tile Inspector");
    gui.BeginHorizontal();
    gui.Label(data->Name);
    gui.Label("Polys: " + std::to_string(GetPolyCountIncludingChildren()));
    if (gui.Button("Rename", "Rename")) {
        // The dialog outlives this frame, so its action holds the record weakly and skips the
        // rename if the record has gone. It holds no reference to the tile object, which may be
        // replaced meanwhile.
        Later([](REBaseInstance& self) {
            auto& tile = static_cast<RETileInstance&>(self);
            auto dialog = RovOziv::BaseWindow::GetWindow<RovOziv::RenameDialog>();
            dialog->isTile = true;
            dialog->originalName = tile.data->Name;
            std::weak_ptr<RETileData> record = tile.data;
            dialog->finishAction = [record](const std::string& name) {
                if (std::shared_ptr<RETileData> r = record.lock()) r->Name = name;
            };
            dialog->Open();
        });
    }
    gui.EndHorizontal();
    gui.Space(16);
    for (const std::string& line : polyCountLabels) gui.Label(line);
    gui.Space(16);

    gui.BeginHorizontal();
    gui.Label("Type:");
    const int typeBefore = typeDropDown.selectedItemIndex;
    const int typeChoice = typeDropDown.List(gui, "Type", TypeNames());
    gui.EndHorizontal();
    // The index must have changed in this frame and be a valid enum index before it is cast. A
    // mere redraw therefore never writes to the record.
    if (typeChoice != typeBefore && typeChoice >= 0 && typeChoice < static_cast<int>(TypeNames().size()) &&
        typeChoice != static_cast<int>(data->Type())) {
        // Every tile object of the record hears of it (OnTileTypeChanged).
        data->SetType(static_cast<EnCellType>(typeChoice));
        data->IsDirty = true;
    }

    gui.BeginHorizontal();
    gui.Label("Variation:");
    // Another tile may have filled the shared names since the last frame, so they are brought in
    // line before the list is drawn.
    UpdateVariationWidget(false);
    const int variationBefore = variationDropDown.selectedItemIndex;
    const int variationChoice = variationDropDown.List(gui, "Variation", VariationNames());
    gui.EndHorizontal();
    // Compared with the shown index, not with the record. A record holding 5 in a set of 3 shows
    // entry 0, and testing against the record would overwrite the 5 just by drawing.
    if (variationChoice != variationBefore) {
        oldVariation = variationChoice;
        if (variationChoice != data->Variation()) {
            data->SetVariation(variationChoice);
            // SetVariation sends no notice, so this object refreshes its model itself.
            OnTileTypeChanged();
        }
    }
    if (VariationOutsideArtSet())
        gui.Label("Variation " + std::to_string(data->Variation()) + " is not in this art set: showing Variation 0");
    gui.Space(16);

    auto create = [this](auto make) {
        // The flag is set right before the record is changed, so the child made by `make` is the
        // one that uses it. The queued action works on the tile passed to it, not on a captured
        // pointer.
        Later([make](REBaseInstance& self) {
            auto& tile = static_cast<RETileInstance&>(self);
            tile.selectNextCreatedObject = REUtility::ShiftHeld();
            make(*tile.data);
        });
    };
    gui.BeginHorizontal();
    if (gui.Button("+ Powerup", "+ Powerup")) create([](RETileData& d) { d.CreateNewPowerup(); });
    if (gui.Button("+ Obstacle", "+ Obstacle")) create([](RETileData& d) { d.CreateNewObstacle(); });
    gui.EndHorizontal();
    gui.BeginHorizontal();
    if (gui.Button("+ Coin Set", "+ Coin Set")) create([](RETileData& d) { d.CreateNewCoinSet(); });
    if (gui.Button("+ Coin Curve", "+ Coin Curve")) create([](RETileData& d) { d.CreateNewCoinCurve(); });
    gui.EndHorizontal();
    gui.Space(16);

    // Segment actions hold the segment weakly: it may leave before the next frame.
    std::weak_ptr<REBaseInstance> segment = currentParent ? currentParent->weak_from_this() : std::weak_ptr<REBaseInstance>();
    // Wraps an action so that it runs only if the segment still exists, and the locked pointer
    // keeps the segment alive until the action ends. For a tile in no segment the pointer is empty
    // and the action does nothing.
    auto withSegment = [segment](void (*action)(RESegmentInstance&, RETileInstance&)) {
        return [segment, action](REBaseInstance& self) {
            std::shared_ptr<REBaseInstance> s = segment.lock();
            if (s) action(static_cast<RESegmentInstance&>(*s), static_cast<RETileInstance&>(self));
        };
    };
    gui.BeginHorizontal();
    if (gui.Button("Move Up List", "Move Up List")) {
        Later(withSegment([](RESegmentInstance& s, RETileInstance& t) {
            s.MoveTileUpList(&t);
            // Moving or removing a tile changes the order the corners act on, so these segment
            // actions finish by refreshing the corner visuals.
            s.UpdateVisualsForCorners();
        }));
    }
    if (gui.Button("Move Down List", "Move Down List")) {
        Later(withSegment([](RESegmentInstance& s, RETileInstance& t) {
            s.MoveTileDownList(&t);
            s.UpdateVisualsForCorners();
        }));
    }
    gui.EndHorizontal();
    gui.Space(32);
    if (currentParent) {
        if (gui.Button("Remove Tile From Segment", "Remove Tile From Segment")) {
            Later(withSegment([](RESegmentInstance& s, RETileInstance& t) {
                s.RemoveTileFromList(&t);
                s.UpdateVisualsForCorners();
            }));
        }
    } else if (gui.Button("Remove Tile From Workspace", "Remove Tile From Workspace")) {
        // A tile without a segment is held by the workspace, so REMain is asked to remove it,
        // again after drawing.
        Later([](REBaseInstance& self) {
            if (REMain* main = REMain::Instance.Get()) main->RemoveFromWorkspace(&self);
        });
    }
    if (gui.Button("Toggle Mesh Visability", "Toggle Mesh Visability")) ToggleMeshVisibility();
    const bool corner = data->Type() == EnCellType::CornerLeft || data->Type() == EnCellType::CornerRight;
    // Bending concerns the segment's layout, so a corner outside a segment has no such button. The
    // switch sits in the shared record, but only this tile's segment is refreshed here.
    if (corner && currentParent) {
        const char* label = data->curveCourse ? "Straighten Segment" : "Bend Segment";
        if (gui.Button("Bend", label)) {
            data->curveCourse = !data->curveCourse;
            currentParent->UpdateVisualsForCorners();
        }
    }
    return EndInspector(gui, pointer);
}
