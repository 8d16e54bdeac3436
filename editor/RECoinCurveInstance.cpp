/*
 * Shows one coin-curve record as coin models on a tile and turns inspector and keyboard input into
 * edits of it. An edit goes to a setter of the record, which re-lays the coins and calls back; the
 * callbacks here then rebuild or move the models, refill the widgets and mark the parent dirty.
 * The rebuild notice comes before the change's own notice, so models and laid coins pair up by
 * index when they are moved. The tile record is held by shared pointer, so its curve list can
 * still be searched at destruction.
 */
#include "editor/RECoinCurveInstance.h"

#include <algorithm>
#include <cmath>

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

std::shared_ptr<RECoinCurveInstance> RECoinCurveInstance::Create(RETileInstance& owner, RECoinCurveData& record) {
    return std::make_shared<RECoinCurveInstance>(owner, record);
}

RECoinCurveInstance::RECoinCurveInstance(RETileInstance& owner, RECoinCurveData& record)
    : data(&record), parent(&owner), tileRecord(owner.data) {
    data->Subscribe(this);
    subscribed = true;
    positionWidget.OnPositionChanged = [this](Vector3 p) { data->SetPosition(p); };
    OnScreenSizeChanged();
    UpdateGUIWidgets();
}

RECoinCurveInstance::~RECoinCurveInstance() {
    RemoveFromScene();
    // The tile may have dropped the curve before this view goes; unsubscribing through data would
    // then touch a destroyed record.
    if (RecordAlive()) LeaveRecord();
}

// Looks for the address of data in the tile's list without dereferencing it, so it can be asked
// when the curve is already gone.
bool RECoinCurveInstance::RecordAlive() const {
    if (!subscribed || !tileRecord) return false;
    return std::any_of(tileRecord->CoinCurveData.begin(), tileRecord->CoinCurveData.end(),
                       [&](const auto& c) { return c.get() == data; });
}

void RECoinCurveInstance::LeaveRecord() {
    if (subscribed && data) data->Unsubscribe(this);
    // Makes a second call do nothing, and makes RecordAlive answer false from here on.
    subscribed = false;
}

std::optional<int> RECoinCurveInstance::WholeNumber(float value) {
    float whole = std::trunc(value);
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    // 2147483520 is the largest float below 2^31; casting a float beyond the int range is
    // undefined. 7.9 gives 7, 3e9 gives nullopt.
    if (!(whole >= -2147483520.0f && whole <= 2147483520.0f)) return std::nullopt;
    return static_cast<int>(whole);
}

// Both arguments are ignored: the models hang under the tile's current transform and stand where
// the record laid the coins. OnCoinsRelaid relies on this when it passes a null parent.
void RECoinCurveInstance::AddToScene(Transform* parentTransform, Vector3 position) {
    (void)parentTransform;
    (void)position;
    // Clears the models of an earlier call, which makes this a rebuild as well. It also resets
    // inScene, so the flag has to be set after it.
    RemoveFromScene();
    // Set even if there is no holder yet, so that the next re-lay tries again to build the models.
    inScene = true;
    Transform* holder = parent ? parent->GetCurrentTransform() : nullptr;
    if (!holder) return;
    const std::vector<Vector3>& coins = data->CoinPositions();
    coinMeshes.reserve(coins.size());
    std::shared_ptr<REBaseInstance> owner = weak_from_this().lock();
    for (std::size_t i = 0; i < coins.size(); ++i) {
        GameObject* coin = REPieceMesh::Make(REPreviewAddresses::CoinTemplate, REPieceMesh::Look::Basic, owner);
        if (!coin) break;
        REPieceMesh::Parent(coin, holder);
        coinMeshes.emplace_back(coin);
    }
    if (!coinMeshes.empty()) polyCount = 4 * REUtility::CalculateObjectTriangleCount(*coinMeshes.front());
    SetPosition(data->Position());
}

void RECoinCurveInstance::SetPosition(Vector3 position) {
    (void)position;
    const std::vector<Vector3>& coins = data->CoinPositions();
    // Stops at the shorter list, since a failed Make can leave fewer models than coins.
    for (std::size_t i = 0; i < coinMeshes.size() && i < coins.size(); ++i)
        if (GameObject* coin = coinMeshes[i].Get()) coin->GetTransform().localPosition = coins[i];
}

void RECoinCurveInstance::RemoveFromScene() {
    for (Ref<GameObject>& coin : coinMeshes) REPieceMesh::Destroy(coin);
    coinMeshes.clear();
    inScene = false;
    polyCount = 0;
}

// The mean position of the coin models that still exist: two coins at z 0 and z 10 give z 5. With
// none left it falls back to the tile's transform, then to the default vector.
Vector3 RECoinCurveInstance::GetWorldPosition() const {
    Vector3 sum;
    int count = 0;
    for (const Ref<GameObject>& coin : coinMeshes) {
        if (GameObject* c = coin.Get()) {
            sum = sum + c->GetTransform().GetPosition();
            ++count;
        }
    }
    if (count > 0) return sum * (1.0f / static_cast<float>(count));
    if (!parent) return Vector3{};
    Transform* holder = parent->GetCurrentTransform();
    return holder ? holder->GetPosition() : Vector3{};
}

void RECoinCurveInstance::OnPostRender() {
    if (parent) parent->OnPostRender();
}

void RECoinCurveInstance::Update(float deltaTime) {
    // Keyboard moves use the record's setter just as the typed position does, so models and
    // widgets follow through the same callbacks.
    KeyboardEdit(
        deltaTime, GuiWantsText(), [this] { return data->Position(); }, [this](Vector3 p) { data->SetPosition(p); },
        [this] {
            if (parent) parent->Duplicate(*data);
        });
}

std::string RECoinCurveInstance::GetHeirarchyName() const { return "Coin Curve " + REPieceMesh::VectorText(data->Position()); }

void RECoinCurveInstance::UpdateGUIWidgets() {
    positionWidget.Position(data->Position());
    positionWidget.UpdateStrings();
    currentSpeed.SetValue(data->CurrentSpeed());
    minCoin.SetValue(static_cast<float>(data->MinCoins()));
    maxCoin.SetValue(static_cast<float>(data->MaxCoins()));
    xOffset.SetValue(data->XOffset());
    // A negative index, for a type that is not in the list, selects the first entry.
    jumpTypeDropdown.selectedItemIndex = std::max(0, REPieceMesh::IndexOf(data->JumpType()));
}

void RECoinCurveInstance::OnClickedInHeirarchy() {
    UpdateGUIWidgets();
    REBaseInstance::OnClickedInHeirarchy();
}

void RECoinCurveInstance::OnScreenSizeChanged() { inspectorWindowRect = InspectorBodyRect(); }

void RECoinCurveInstance::DrawGUIInHierarchy(ImmediateGui& gui, int level) { DrawHierarchyRow(gui, level, false); }

bool RECoinCurveInstance::DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) {
    BeginInspector(gui, "Coin Set Inspector");
    gui.Label("Position:");
    gui.PushId("Position");
    positionWidget.OnDraw(gui);
    gui.PopId();
    gui.Space(8);
    gui.Space(8);
    // The setters ignore unchanged values, so redrawing sends no notices.
    data->SetCurrentSpeed(currentSpeed.OnDraw(gui));
    // A number outside the int range leaves the record as it was; one inside it is clamped by the
    // setter, and the notice that follows puts the stored value back in the box.
    if (std::optional<int> n = WholeNumber(minCoin.OnDraw(gui))) data->SetMinCoins(*n);
    if (std::optional<int> n = WholeNumber(maxCoin.OnDraw(gui))) data->SetMaxCoins(*n);
    gui.Space(8);
    gui.BeginHorizontal();
    gui.Label("Type Of Jump:");
    int chosen = jumpTypeDropdown.List(gui, "Type Of Jump", REPieceMesh::Names<CoinCurveGenerator::JumpType>());
    gui.EndHorizontal();
    // An index that maps to no jump type is ignored.
    if (auto type = REPieceMesh::ValueAt<CoinCurveGenerator::JumpType>(chosen); type && *type != data->JumpType())
        data->SetJumpType(*type);
    gui.Space(8);
    if (std::optional<int> n = WholeNumber(xOffset.OnDraw(gui))) data->SetXOffset(static_cast<float>(*n));
    gui.Space(8);
    bool fromCenter = gui.Toggle("From Center", "From Center", data->FromCenter());
    if (fromCenter != data->FromCenter()) data->SetFromCenter(fromCenter);
    gui.Space(8);
    if (gui.Button("Remove Coin", "Remove Coin") && parent) parent->RemoveChild(this);
    return EndInspector(gui, pointer);
}

// The common answer to a change of position, jump type or centre switch. The record already holds
// the new coins, so the models only need moving.
void RECoinCurveInstance::Changed() {
    SetPosition(data->Position());
    UpdateGUIWidgets();
    if (parent) parent->SetDirty();
}

void RECoinCurveInstance::OnPositionChanged(Vector3 position) {
    (void)position;
    Changed();
}
void RECoinCurveInstance::OnJumpTypeChanged() { Changed(); }
void RECoinCurveInstance::OnFromCenterChanged() { Changed(); }

void RECoinCurveInstance::OnCoinsRelaid() {
    // The number of coins may have changed, so the models are made anew instead of moved. A curve
    // that is not in the scene builds nothing here, but its parent is still marked dirty.
    if (inScene) AddToScene(nullptr, data->Position());
    if (parent) parent->SetDirty();
}
