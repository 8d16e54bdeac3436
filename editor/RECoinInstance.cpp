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

bool GuiWantsText() {
    REMain* main = REMain::Instance.Get();
    return main && (main->textFieldHasFocus || main->Gui().WantsTextInput());
}

}  // namespace

std::shared_ptr<RECoinInstance> RECoinInstance::Create(RETileInstance& tile, RECoinData& record) {
    auto object = std::make_shared<RECoinInstance>(tile, record);
    object->self = object;
    return object;
}

RECoinInstance::RECoinInstance(RETileInstance& tile, RECoinData& record)
    : Data(&record), TileParent(&tile), m_InspectorWindowRect(REPieceMesh::InspectorBodyRect()), tileRecord(tile.data) {
    Data->Subscribe(this);
    // The boxes show the record only after UpdateGUIWidgets (a click on the row).
    m_PositionWidget.OnPositionChanged = [this](Vector3 p) { Data->SetPosition(p); };
}

RECoinInstance::~RECoinInstance() {
    RemoveFromScene();
    if (REMain* main = REMain::Instance.Get()) main->UnselectObjectIfSelected(this);
    if (RecordAlive()) Data->Unsubscribe(this);
}

bool RECoinInstance::RecordAlive() const {
    if (!tileRecord) return false;
    return std::any_of(tileRecord->CoinData.begin(), tileRecord->CoinData.end(), [&](const auto& c) { return c.get() == Data; });
}

void RECoinInstance::AddToScene(Transform* parent, Vector3 position) {
    (void)parent;
    KVDebug::Log("RECoinInstance._AddToScene");
    RemoveFromScene();
    GameObject* mesh = REPieceMesh::Make(REPreviewAddresses::SingleCoin, REPieceMesh::Look::Basic, self.lock());
    if (!mesh) return;
    CoinMesh = mesh;
    polyCount = REUtility::CalculateObjectTriangleCount(*mesh);
    REPieceMesh::Parent(mesh, TileParent ? TileParent->GetCurrentTransform() : nullptr);
    SetPosition(position);
}

void RECoinInstance::SetPosition(Vector3 position) {
    if (GameObject* mesh = CoinMesh.Get()) mesh->GetTransform().localPosition = position;
}

void RECoinInstance::RemoveFromScene() {
    REPieceMesh::Destroy(CoinMesh);
    polyCount = 0;
}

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
            if (tileRecord) tileRecord->DuplicateCoin(*Data);
        });
}

std::string RECoinInstance::GetHeirarchyName() const { return "Coin " + REPieceMesh::VectorText(Data->Position()); }

void RECoinInstance::UpdateGUIWidgets() {
    m_PositionWidget.Position(Data->Position());
    m_PositionWidget.UpdateStrings();
}

void RECoinInstance::OnClickedInHeirarchy() {
    UpdateGUIWidgets();
    REBaseInstance::OnClickedInHeirarchy();
}

void RECoinInstance::DrawGUIInHierarchy(int level) {
    ImmediateGui* gui = REPieceMesh::Gui();
    if (!gui) return;
    gui->BeginHorizontal();
    gui->Space(static_cast<float>(level) * RESettings::HeirarchyTabSize);
    const std::string name = GetHeirarchyName();
    if (gui->SelectableRow(name, name, selected) > 0) OnClickedInHeirarchy();
    gui->EndHorizontal();
}

bool RECoinInstance::DrawInspectorWindow() {
    ImmediateGui* gui = REPieceMesh::Gui();
    if (!gui) return false;
    DrawInspectorHeader("Coin Inspector");
    gui->BeginArea("Coin Inspector", m_InspectorWindowRect);
    gui->PushId("Coin Inspector");
    gui->Label("Position:");
    gui->PushId("Position");
    m_PositionWidget.OnDraw(*gui);
    gui->PopId();
    gui->Space(8);
    if (gui->Button("Remove Coin from Tile", "Remove Coin from Tile")) {
        if (REMain* main = REMain::Instance.Get()) {
            std::weak_ptr<RECoinInstance> weak = self;
            std::shared_ptr<RETileData> tile = tileRecord;
            RECoinData* record = Data;
            main->PendingGUIOperations.push_back([weak, tile, record] {
                std::shared_ptr<RECoinInstance> coin = weak.lock();
                if (!coin || !tile || !coin->RecordAlive()) return;
                if (REMain* m = REMain::Instance.Get()) m->UnselectObjectIfSelected(coin.get());
                coin.reset();
                tile->RemoveCoin(*record);
            });
        }
    }
    gui->PopId();
    gui->EndArea();
    return m_InspectorWindowRect.Contains(gui->MousePosition());
}

void RECoinInstance::OnPositionChanged(Vector3 position) {
    SetPosition(position);
    UpdateGUIWidgets();
}
