/*
 * Shows one coin record as a single model on a tile and lets the inspector and keyboard move,
 * duplicate or remove it. Typed and keyboard moves are stored in the record first; its notice then
 * comes back to OnPositionChanged, which moves the model and refills the position boxes. The tile
 * record is held by shared pointer so that the destructor can check whether the coin record still
 * exists before unsubscribing from it.
 */
#include "editor/RECoinInstance.h"

#include <algorithm>

#include "core/KVDebug.h"
#include "editor/REMain.h"
#include "editor/REPieceMesh.h"
#include "editor/REPreviewAddresses.h"
#include "editor/RESettings.h"
#include "editor/RETileData.h"
#include "editor/RETileInstance.h"
#include "editor/REUtility.h"
#include "engine/ImmediateGui.h"
#include "engine/Transform.h"

namespace {

// While this is true a text box is taking the typing; Update hands the answer to KeyboardEdit.
// Without a main editor object it is false.
bool GuiWantsText() {
    REMain* main = REMain::Instance.Get();
    return main && (main->textFieldHasFocus || main->Gui().WantsTextInput());
}

}  // namespace

std::shared_ptr<RECoinInstance> RECoinInstance::Create(RETileInstance& tile, RECoinData& record) {
    return std::make_shared<RECoinInstance>(tile, record);
}

RECoinInstance::RECoinInstance(RETileInstance& tile, RECoinData& record)
    : Data(&record), TileParent(&tile), m_InspectorWindowRect(InspectorBodyRect()), tileRecord(tile.data) {
    Data->Subscribe(this);
    subscribed = true;
    // The boxes show the record only after UpdateGUIWidgets (a click on the row).
    m_PositionWidget.OnPositionChanged = [this](Vector3 p) { Data->SetPosition(p); };
}

RECoinInstance::~RECoinInstance() {
    RemoveFromScene();
    // Unsubscribing goes through Data, so it is done only while the tile's list still owns that
    // record.
    if (RecordAlive()) LeaveRecord();
}

void RECoinInstance::LeaveRecord() {
    if (subscribed && Data) Data->Unsubscribe(this);
    subscribed = false;
}

// Compares addresses only and never reads through Data, which may point to a record the tile has
// already dropped.
bool RECoinInstance::RecordAlive() const {
    if (!tileRecord) return false;
    return std::any_of(tileRecord->CoinData.begin(), tileRecord->CoinData.end(), [&](const auto& c) { return c.get() == Data; });
}

void RECoinInstance::AddToScene(Transform* parent, Vector3 position) {
    (void)parent;
    KVDebug::Log("RECoinInstance._AddToScene");
    // Adding twice replaces the model instead of leaving a second one behind. It also zeroes
    // polyCount, which stays 0 if no new model can be made.
    RemoveFromScene();
    GameObject* mesh = REPieceMesh::Make(REPreviewAddresses::SingleCoin, REPieceMesh::Look::Basic, weak_from_this().lock());
    if (!mesh) return;
    CoinMesh = mesh;
    polyCount = REUtility::CalculateObjectTriangleCount(*mesh);
    REPieceMesh::Parent(mesh, TileParent ? TileParent->GetCurrentTransform() : nullptr);
    // The position is local to the tile, so it is applied once the model hangs under the tile's
    // transform.
    SetPosition(position);
}

void RECoinInstance::SetPosition(Vector3 position) {
    // Without a model nothing happens; the record keeps the position, and the model gets one when
    // it is next added to the scene.
    if (GameObject* mesh = CoinMesh.Get()) mesh->GetTransform().localPosition = position;
}

void RECoinInstance::RemoveFromScene() {
    REPieceMesh::Destroy(CoinMesh);
    polyCount = 0;
}

// Falls back from the model to the tile's transform, and then to the default vector, so there is
// an answer even while the coin is not in the scene.
Vector3 RECoinInstance::GetWorldPosition() const {
    if (GameObject* mesh = CoinMesh.Get()) return mesh->GetTransform().GetPosition();
    if (TileParent)
        if (Transform* tile = TileParent->GetCurrentTransform()) return tile->GetPosition();
    return Vector3{};
}

void RECoinInstance::OnPostRender() {
    if (TileParent) TileParent->OnPostRender();
}

void RECoinInstance::Update(float deltaTime) {
    KeyboardEdit(
        deltaTime, GuiWantsText(), [this] { return Data->Position(); }, [this](Vector3 p) { Data->SetPosition(p); },
        [this] {
            // Passes the record, not this view, to the tile.
            if (TileParent) TileParent->Duplicate(*Data);
        });
}

std::string RECoinInstance::GetHeirarchyName() const { return "Coin " + REPieceMesh::VectorText(Data->Position()); }

void RECoinInstance::UpdateGUIWidgets() {
    m_PositionWidget.Position(Data->Position());
    m_PositionWidget.UpdateStrings();
}

void RECoinInstance::OnClickedInHeirarchy() {
    // Refilled before the base class handles the click, so the boxes already hold the record's
    // position by then.
    UpdateGUIWidgets();
    REBaseInstance::OnClickedInHeirarchy();
}

void RECoinInstance::DrawGUIInHierarchy(ImmediateGui& gui, int level) { DrawHierarchyRow(gui, level, false); }

bool RECoinInstance::DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) {
    BeginInspector(gui, "Coin Inspector");
    gui.Label("Position:");
    gui.PushId("Position");
    m_PositionWidget.OnDraw(gui);
    gui.PopId();
    gui.Space(8);
    if (gui.Button("Remove Coin from Tile", "Remove Coin from Tile") && TileParent) TileParent->RemoveChild(this);
    return EndInspector(gui, pointer);
}

// The record stores the value before it notifies, so the model, set from the argument, and the
// boxes, filled from Data, agree.
void RECoinInstance::OnPositionChanged(Vector3 position) {
    SetPosition(position);
    UpdateGUIWidgets();
}
