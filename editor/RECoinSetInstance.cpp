/*
 * Shows a coin-set record as coin models in the scene and lets the user edit it through an
 * inspector and the keyboard. Edits go through the record: widgets and keys call its setters, and
 * its notices come back to the handlers here, which move the models, refill the widgets and mark
 * the owner dirty. The models hang on the owner's current transform, so none are made while the
 * owner has no transform. The tile record is held by shared pointer so that the destructor can
 * still look up whether the coin-set record exists before it unsubscribes.
 */
#include "editor/RECoinSetInstance.h"

#include <algorithm>
#include <cmath>

#include "editor/REMain.h"
#include "editor/REObstacleInstance.h"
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

// Compares addresses and does not read through `record`, so it can be asked about a record that
// has already been destroyed.
template <typename List, typename Record>
bool Holds(const List& list, const Record* record) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == record; });
}

}  // namespace

std::shared_ptr<RECoinSetInstance> RECoinSetInstance::Create(REBaseInstance& owner, RECoinSetData& record) {
    return std::make_shared<RECoinSetInstance>(owner, record);
}

RECoinSetInstance::RECoinSetInstance(REBaseInstance& owner, RECoinSetData& record) : Data(&record), Parent(&owner) {
    Data->Subscribe(this);
    // Mirrors the subscription, so LeaveRecord can run on a detach and again from the destructor
    // and still unsubscribe once.
    subscribed = true;
    // The owner's kind decides where the record lives. An obstacle also supplies the tile record
    // it belongs to; with an owner of neither kind tileRecord stays null and RecordAlive answers
    // false.
    if (auto* obstacle = dynamic_cast<REObstacleInstance*>(&owner)) {
        obstacleOwner = obstacle;
        tileRecord = obstacle->TileRecord();
    } else if (auto* tile = dynamic_cast<RETileInstance*>(&owner)) {
        tileRecord = tile->data;
    }
    m_XOffsetArea.SetValue(Data->XOffset());
    m_YOffsetArea.SetValue(Data->YOffset());
    m_ZOffsetArea.SetValue(Data->ZOffset());
    m_CoinNumOffset.SetValue(static_cast<float>(Data->CoinNumOffset()));
    // Capturing `this` holds because the widget is a member and the class cannot be copied, so the
    // callback does not outlive the object.
    m_PositionWidget.OnPositionChanged = [this](Vector3 p) { Data->SetPosition(p); };
    OnScreenSizeChanged();
    UpdateGUIWidgets();
}

RECoinSetInstance::~RECoinSetInstance() {
    RemoveFromScene();
    // The record can be erased from its tile while this view still exists. Unsubscribing would
    // then call into freed memory, so its owner lists are searched first.
    if (RecordAlive()) LeaveRecord();
}

bool RECoinSetInstance::RecordAlive() const {
    if (!subscribed || !tileRecord) return false;
    if (!obstacleOwner) return Holds(tileRecord->CoinSetData, Data);
    // An obstacle's set lives in the obstacle record, which lives in the tile record.
    for (const auto& obstacle : tileRecord->Obstacles)
        if (Holds(obstacle->CoinSetData, Data)) return true;
    return false;
}

void RECoinSetInstance::LeaveRecord() {
    if (subscribed && Data) Data->Unsubscribe(this);
    subscribed = false;
}

void RECoinSetInstance::AddToScene(Transform* parent, Vector3 position) {
    (void)parent;
    (void)position;
    RemoveFromScene();
    // Set after RemoveFromScene, which clears it, and before the early return below: a set whose
    // owner has no model still counts as in the scene, and OnCoinsRelaid will try again.
    inScene = true;
    Transform* holder = Parent ? Parent->GetCurrentTransform() : nullptr;
    // Without the owner's model there is nothing to hang the coins on: none are made.
    if (!holder) return;
    const std::vector<Vector3>& coins = Data->CoinPositions();
    CoinMeshes.reserve(coins.size());
    std::shared_ptr<REBaseInstance> owner = weak_from_this().lock();
    for (std::size_t i = 0; i < coins.size(); ++i) {
        GameObject* coin = REPieceMesh::Make(REPreviewAddresses::CoinTemplate, REPieceMesh::Look::Basic, owner);
        // Stopping, rather than skipping the coin, keeps CoinMeshes[i] paired with coin position
        // i, which SetPosition relies on.
        if (!coin) break;
        REPieceMesh::Parent(coin, holder);
        CoinMeshes.emplace_back(coin);
    }
    // Four times the first coin, whatever the count.
    if (!CoinMeshes.empty()) polyCount = 4 * REUtility::CalculateObjectTriangleCount(*CoinMeshes.front());
    SetPosition(Data->Position());
}

void RECoinSetInstance::SetPosition(Vector3 position) {
    (void)position;
    const std::vector<Vector3>& coins = Data->CoinPositions();
    // Both lengths are checked because the record may already hold a different number of coins
    // than there are models, until OnCoinsRelaid makes them again.
    for (std::size_t i = 0; i < CoinMeshes.size() && i < coins.size(); ++i) {
        GameObject* coin = CoinMeshes[i].Get();
        if (!coin) continue;
        // On an obstacle the coins stand where the runner puts them: turned by the tile only.
        if (obstacleOwner) coin->GetTransform().SetPosition(obstacleOwner->CoinWorldPosition(coins[i]));
        else coin->GetTransform().localPosition = coins[i];
    }
}

void RECoinSetInstance::RemoveFromScene() {
    for (Ref<GameObject>& coin : CoinMeshes) REPieceMesh::Destroy(coin);
    CoinMeshes.clear();
    inScene = false;
    polyCount = 0;
}

// The mean of the coins still alive: coins at x 0, 2 and 4 give 2. Without coins it is the owner's
// position, and without an owner or its transform the origin.
Vector3 RECoinSetInstance::GetWorldPosition() const {
    Vector3 sum;
    int count = 0;
    for (const Ref<GameObject>& coin : CoinMeshes) {
        if (GameObject* c = coin.Get()) {
            sum = sum + c->GetTransform().GetPosition();
            ++count;
        }
    }
    if (count > 0) return sum * (1.0f / static_cast<float>(count));
    if (!Parent) return Vector3{};
    Transform* holder = Parent->GetCurrentTransform();
    return holder ? holder->GetPosition() : Vector3{};
}

void RECoinSetInstance::OnPostRender() {
    if (Parent) Parent->OnPostRender();
}

void RECoinSetInstance::Update(float deltaTime) {
    KeyboardEdit(
        deltaTime, GuiWantsText(), [this] { return Data->Position(); }, [this](Vector3 p) { Data->SetPosition(p); },
        [this] {
            if (Parent) Parent->Duplicate(*Data);
        });
}

std::string RECoinSetInstance::GetHeirarchyName() const { return "Coin Set " + REPieceMesh::VectorText(Data->Position()); }

void RECoinSetInstance::UpdateGUIWidgets() {
    m_PositionWidget.Position(Data->Position());
    m_PositionWidget.UpdateStrings();
    m_XOffsetArea.SetValue(Data->XOffset());
    m_YOffsetArea.SetValue(Data->YOffset());
    m_ZOffsetArea.SetValue(Data->ZOffset());
    m_CoinNumOffset.SetValue(static_cast<float>(Data->CoinNumOffset()));
}

void RECoinSetInstance::OnClickedInHeirarchy() {
    UpdateGUIWidgets();
    REBaseInstance::OnClickedInHeirarchy();
}

void RECoinSetInstance::OnScreenSizeChanged() { m_InspectorWindowRect = InspectorBodyRect(); }

void RECoinSetInstance::DrawGUIInHierarchy(ImmediateGui& gui, int level) { DrawHierarchyRow(gui, level, false); }

bool RECoinSetInstance::DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) {
    BeginInspector(gui, "Coin Set Inspector");
    gui.Label("Position:");
    gui.PushId("Position");
    m_PositionWidget.OnDraw(gui);
    gui.PopId();
    gui.Space(8);
    bool curved = gui.Toggle("Curved", "Curved", Data->Curved());
    if (curved != Data->Curved()) Data->SetCurved(curved);
    gui.Space(8);
    // The setters ignore unchanged values, so redrawing sends no notices.
    Data->SetXOffset(m_XOffsetArea.OnDraw(gui));
    Data->SetYOffset(m_YOffsetArea.OnDraw(gui));
    Data->SetZOffset(m_ZOffsetArea.OnDraw(gui));
    float count = std::trunc(m_CoinNumOffset.OnDraw(gui));
    // A NaN fails both comparisons and infinities fail one, so they do not reach the cast, which
    // is undefined for values an int cannot hold. Truncation turns 3.9 into 3 and -3.9 into -3.
    if (count >= -1e9f && count <= 1e9f) Data->SetCoinNumOffset(static_cast<int>(count));
    gui.Space(8);
    if (gui.Button("Remove Coin", "Remove Coin") && Parent) Parent->RemoveChild(this);
    return EndInspector(gui, pointer);
}

// Common end of the position, curve and offset notices. It moves the existing models and makes
// none; new models come from OnCoinsRelaid.
void RECoinSetInstance::Changed() {
    SetPosition(Data->Position());
    UpdateGUIWidgets();
    if (Parent) Parent->SetDirty();
}

void RECoinSetInstance::OnPositionChanged(Vector3 position) {
    (void)position;
    Changed();
}
void RECoinSetInstance::OnCurvedChanged() { Changed(); }
void RECoinSetInstance::OnOffsetChanged(Vector3 offsets) {
    (void)offsets;
    Changed();
}

void RECoinSetInstance::OnCoinsRelaid() {
    // The count may have changed: the models are made again, in every view of the record.
    if (inScene) AddToScene(nullptr, Data->Position());
}
