/*
 * Shows one power-up record of a tile as a model, a hierarchy row and an inspector, and lets the
 * user edit it. Edits from the inspector, the position widget and the keyboard go to the record's
 * setters; the record then calls the change handlers here, which refresh the model and widgets and
 * mark the tile dirty. Several objects showing the same record therefore stay in step. The model
 * exists only between AddToScene and RemoveFromScene, and without it the handlers just mark the
 * tile.
 */
#include "editor/REPowerupInstance.h"

#include <algorithm>
#include <cmath>

#include "core/KVDebug.h"
#include "editor/REGUIFloatWidget.h"
#include "editor/REMain.h"
#include "editor/REPieceMesh.h"
#include "editor/REPreviewAddresses.h"
#include "editor/RETileData.h"
#include "editor/RETileInstance.h"
#include "editor/REUtility.h"
#include "engine/ImmediateGui.h"
#include "engine/Transform.h"
#include "core/records/LevelEnum.h"

namespace {

// Compares addresses and never reads through the record pointer, so it can be asked about a record
// that no longer exists.
bool TileHolds(const RETileData* tile, const REPowerupData* record) {
    if (!tile || !record) return false;
    return std::any_of(tile->Powerups.begin(), tile->Powerups.end(), [&](const auto& p) { return p.get() == record; });
}

// Lets Update tell KeyboardEdit that a text field is taking the keys. False when there is no main
// object.
bool GuiWantsText() {
    REMain* main = REMain::Instance.Get();
    return main && (main->textFieldHasFocus || main->Gui().WantsTextInput());
}

}  // namespace

std::shared_ptr<REPowerupInstance> REPowerupInstance::Create(RETileInstance& tile, REPowerupData& record) {
    return std::make_shared<REPowerupInstance>(tile, record);
}

REPowerupInstance::REPowerupInstance(RETileInstance& tile, REPowerupData& record)
    : Data(&record), TileParent(&tile), tileRecord(tile.data) {
    Data->Subscribe(this);
    subscribed = true;
    // Filled before the callback is attached, so this first value cannot be written back to the
    // record.
    m_PositionWidget.Position(Data->Position());
    m_PositionWidget.OnPositionChanged = [this](Vector3 p) { Data->SetPosition(p); };
    OnScreenSizeChanged();
    UpdateGUIWidgets();
}

REPowerupInstance::~REPowerupInstance() {
    RemoveFromScene();
    // The record may already have left its tile (the object outlived its removal): then it is gone.
    if (TileHolds(tileRecord.get(), Data)) LeaveRecord();
}

std::string REPowerupInstance::ModelAddress(PowerUpType type) { return REPreviewAddresses::PickupModel(type); }

void REPowerupInstance::SetMeshFromType(PowerUpType type) {
    KVDebug::Log("SetMeshFromType [" + std::string(LevelEnumName(type)) + "]");
    // The old model goes first, so a type without a template ends with no model and a triangle
    // count of 0.
    RemoveFromScene();
    // The lock is null unless a shared_ptr owns this object, which is why Create uses make_shared;
    // with a null owner Make adds no click targets.
    GameObject* mesh = REPieceMesh::Make(ModelAddress(type), REPieceMesh::Look::BasicAlpha, weak_from_this().lock());
    if (!mesh) return;
    PowerupMesh = mesh;
    polyCount = REUtility::CalculateObjectTriangleCount(*mesh);
    KVDebug::Log("Parenting PowerupMesh to " + (tileRecord ? tileRecord->Name : std::string()));
    REPieceMesh::Parent(mesh, TileParent ? TileParent->GetCurrentTransform() : nullptr);
    SetPosition(Data->Position());
}

// Both arguments are ignored: the parent comes from TileParent and the position from the record.
void REPowerupInstance::AddToScene(Transform* parent, Vector3 position) {
    (void)parent;
    (void)position;
    SetMeshFromType(Data->PowType());
}

void REPowerupInstance::SetPosition(Vector3 position) {
    // Set as a local position, so the model follows its tile when the tile moves or turns.
    if (GameObject* mesh = PowerupMesh.Get()) mesh->GetTransform().localPosition = position;
}

void REPowerupInstance::RemoveFromScene() {
    if (PowerupMesh) {
        KVDebug::Log("Destroying PowerupMesh");
        REPieceMesh::Destroy(PowerupMesh);
    }
    polyCount = 0;
}

// Read from the model and not from the record, so the tile's transform is included; the zero
// vector when there is no model.
Vector3 REPowerupInstance::GetWorldPosition() const {
    GameObject* mesh = PowerupMesh.Get();
    return mesh ? mesh->GetTransform().GetPosition() : Vector3{};
}

void REPowerupInstance::OnPostRender() {
    if (TileParent) TileParent->OnPostRender();
}

void REPowerupInstance::Update(float deltaTime) {
    // Reading and writing go through the record, so a keyboard move takes the same path as an
    // inspector edit and the handler moves the model.
    KeyboardEdit(
        deltaTime, GuiWantsText(), [this] { return Data->Position(); }, [this](Vector3 p) { Data->SetPosition(p); },
        [this] {
            // Every tile object of the record builds an object for the copy.
            if (TileParent) TileParent->Duplicate(*Data);
        });
}

std::string REPowerupInstance::GetHeirarchyName() const { return "Powerup: " + std::string(LevelEnumName(Data->PowType())); }

void REPowerupInstance::UpdateGUIWidgets() {
    // IndexOf gives -1 for a value outside the enumeration; the dropdown then falls back to entry
    // 0.
    m_TypeDropDown.selectedItemIndex = std::max(0, REPieceMesh::IndexOf(Data->PowType()));
    m_PositionWidget.Position(Data->Position());
    m_PositionWidget.UpdateStrings();
    m_SpawnChanceStr = REGUIFloatWidget::NumberText(Data->SpawnChance());
}

void REPowerupInstance::OnClickedInHeirarchy() {
    // Changes that arrived while there was no model skipped the widget refresh, so it is made up
    // for here before the base class handles the click.
    UpdateGUIWidgets();
    REBaseInstance::OnClickedInHeirarchy();
}

void REPowerupInstance::OnScreenSizeChanged() { m_InspectorWindowRect = InspectorBodyRect(); }

void REPowerupInstance::DrawGUIInHierarchy(ImmediateGui& gui, int level) { DrawHierarchyRow(gui, level, false); }

void REPowerupInstance::LeaveRecord() {
    // The flag makes a second call harmless, as when the destructor runs after the object has
    // already left its record.
    if (subscribed && Data) Data->Unsubscribe(this);
    subscribed = false;
}

// Gives no value for text that is not a number or is below zero. There is no upper limit: 150
// passes, -5 does not.
std::optional<float> REPowerupInstance::ParseSpawnChance(const std::string& text) {
    std::optional<float> value = REGUIFloatWidget::ParseNumber(text);
    if (!value || *value < 0.0f) return std::nullopt;
    return value;
}

bool REPowerupInstance::DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) {
    BeginInspector(gui, "Powerup Inspector");

    gui.BeginHorizontal();
    gui.Label("Type:");
    int chosen = m_TypeDropDown.List(gui, "Type", REPieceMesh::Names<PowerUpType>());
    gui.EndHorizontal();
    // ValueAt is empty for an index outside the list, so the record changes only on a valid pick
    // that differs.
    if (std::optional<PowerUpType> type = REPieceMesh::ValueAt<PowerUpType>(chosen); type && *type != Data->PowType())
        Data->SetPowType(*type);

    gui.Space(8);
    gui.BeginHorizontal();
    gui.Label("Spawn Chance (%):");
    // The text itself is kept between frames, so an entry that does not parse stays in the field
    // while the record holds the last accepted chance.
    m_SpawnChanceStr = gui.TextArea("Spawn Chance", m_SpawnChanceStr, 46);
    gui.EndHorizontal();
    if (std::optional<float> chance = ParseSpawnChance(m_SpawnChanceStr); chance && *chance != Data->SpawnChance())
        Data->SetSpawnChance(*chance);

    gui.Space(8);
    bool useGlobal = gui.Toggle("Use Global Spawn Chance", "Use Global Spawn Chance", Data->UseGlobalChance());
    if (useGlobal != Data->UseGlobalChance()) Data->SetUseGlobalChance(useGlobal);

    gui.Space(8);
    gui.PushId("Position");
    m_PositionWidget.OnDraw(gui);
    gui.PopId();

    gui.Space(8);
    // The tile queues the removal; every tile object of the record then drops its object.
    if (gui.Button("Remove Powerup from Tile", "Remove Powerup from Tile") && TileParent) TileParent->RemoveChild(this);
    return EndInspector(gui, pointer);
}

void REPowerupInstance::MarkTileDirty() {
    if (tileRecord) tileRecord->IsDirty = true;
}

void REPowerupInstance::OnPowerupTypeChanged(PowerUpType type) {
    // A new type needs a new model, but only where one is showing; otherwise AddToScene reads the
    // type from the record later.
    if (PowerupMesh) {
        SetMeshFromType(type);
        UpdateGUIWidgets();
    }
    MarkTileDirty();
}

void REPowerupInstance::OnSpawnChanceChanged(float chance) {
    (void)chance;
    if (PowerupMesh) UpdateGUIWidgets();
    MarkTileDirty();
}

void REPowerupInstance::OnGlobalChanceChanged() {
    if (PowerupMesh) UpdateGUIWidgets();
    MarkTileDirty();
}

void REPowerupInstance::OnPositionChanged(Vector3 position) {
    // A move keeps the existing model and only resets its local position. Without a model nothing
    // is lost, since SetMeshFromType takes the position from the record.
    if (PowerupMesh) {
        SetPosition(position);
        UpdateGUIWidgets();
    }
    MarkTileDirty();
}
