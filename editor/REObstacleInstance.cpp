/*
 * Shows one obstacle record in the scene, the hierarchy and the inspector, and turns keys and
 * inspector edits into changes of that record. Input does not move the models directly: it calls
 * the record's setters, whose notices come back to the handlers here, which move the models,
 * refresh the widgets and mark the tile dirty, so several objects showing one record stay in step.
 * Coin set objects follow the record's list in the same way. The add button and the removal of a
 * coin set are queued with Later and check RecordAlive first, because the record may be gone by
 * then.
 */
#include "editor/REObstacleInstance.h"

#include <algorithm>
#include <sstream>
#include <tuple>

#include "core/GameConstants.h"
#include "editor/RECoinSetInstance.h"
#include "editor/REMain.h"
#include "editor/REPieceMesh.h"
#include "editor/RESettings.h"
#include "editor/RETileData.h"
#include "editor/RETileInstance.h"
#include "editor/REUtility.h"
#include "engine/Collider.h"
#include "engine/ImmediateGui.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/WorldLines.h"
#include "core/records/LevelEnum.h"

namespace {

// Keeps letters typed into a field from also moving the obstacle. Without a main object it answers
// false, so the keys stay active.
bool GuiWantsText() {
    REMain* main = REMain::Instance.Get();
    return main && (main->textFieldHasFocus || main->Gui().WantsTextInput());
}

// A dropdown row: label, then the list; a different value picked is handed to `set`.
template <typename E, typename Set>
void EnumRow(ImmediateGui& gui, const char* label, GUIPopup& popup, E current, Set&& set) {
    gui.BeginHorizontal();
    gui.Label(label);
    int chosen = popup.List(gui, label, REPieceMesh::Names<E>());
    gui.EndHorizontal();
    if (std::optional<E> value = REPieceMesh::ValueAt<E>(chosen); value && *value != current) set(*value);
}

}  // namespace

// SetMeshFromType hands out weak_from_this().lock(), which is null for an object that no
// shared_ptr owns, so make objects through here.
std::shared_ptr<REObstacleInstance> REObstacleInstance::Create(RETileInstance& tile, REObstacleData& record) {
    return std::make_shared<REObstacleInstance>(tile, record);
}

REObstacleInstance::REObstacleInstance(RETileInstance& tile, REObstacleData& record)
    : data(&record), tileParent(&tile), tileRecord(tile.data) {
    activationDistanceWidget.SetValue(data->ActivationDistance());
    rotationActivationDistanceWidget.SetValue(data->RotationActivationDistance());
    enableAnimateActivationDistanceWidget.SetValue(data->EnableAnimateActivationDistance());
    speedWidget.SetValue(data->Speed());
    rotationSpeedWidget.SetValue(data->RotationSpeed());
    // From here on the record calls back into this object, so it has to leave the record before
    // either is destroyed; the flag keeps a second LeaveRecord from unsubscribing again.
    data->Subscribe(this);
    subscribed = true;
    // While start and end are equal the obstacle stands still, so an edit of start takes end
    // along. The test must come before start changes: with both at 0, entering 2 moves end to 2
    // and then start to 2; with end at 5, only start moves.
    startPositionWidget.OnPositionChanged = [this](Vector3 p) {
        if (data->StartPosition() == data->EndPosition()) data->SetEndPosition(p);
        data->SetStartPosition(p);
    };
    endPositionWidget.OnPositionChanged = [this](Vector3 p) { data->SetEndPosition(p); };
    startRotationWidget.OnPositionChanged = [this](Vector3 r) {
        if (data->StartRotation() == data->EndRotation()) data->SetEndRotation(r);
        data->SetStartRotation(r);
    };
    endRotationWidget.OnPositionChanged = [this](Vector3 r) { data->SetEndRotation(r); };
    // Sets already in the record get their objects here, since OnCoinSetCreated reports only those
    // added after subscribing.
    for (const auto& set : data->CoinSetData) ditorCoinSets.push_back(RECoinSetInstance::Create(*this, *set));
    OnScreenSizeChanged();
    UpdateGUIWidgets();
}

REObstacleInstance::~REObstacleInstance() {
    RemoveFromScene();
    ditorCoinSets.clear();
    // The record may already have been deleted, and unsubscribing would then go through a dangling
    // pointer, so it is looked up in the tile first.
    if (RecordAlive()) LeaveRecord();
}

// Has to run while the record still exists. The data pointer is kept afterwards, so RecordAlive,
// not a null test, tells whether it may be used.
void REObstacleInstance::LeaveRecord() {
    if (subscribed && data) data->Unsubscribe(this);
    subscribed = false;
    // Its coin sets live in the record, which is going: they leave theirs too.
    for (const auto& set : ditorCoinSets) set->LeaveRecord();
}

bool REObstacleInstance::RecordAlive() const {
    if (!tileRecord || !data) return false;
    // Compares addresses only and does not follow data, so it also works when data dangles; the
    // tile record itself must still exist.
    return std::any_of(tileRecord->Obstacles.begin(), tileRecord->Obstacles.end(),
                       [&](const auto& o) { return o.get() == data; });
}

std::string REObstacleInstance::GetMeshResourcePathFromType(HXObstacleType type) {
    return GameConstants::GetMeshResourcePathFromType(type);
}

void REObstacleInstance::ParentObjectToTile(GameObject* mesh, RETileInstance* tile) {
    if (!mesh) {
        Log::Info("ParentObjectToTile: mesh or its transform missing");
        return;
    }
    if (!tile) {
        Log::Info("ParentObjectToTile: tile null");
        return;
    }
    Transform* transform = tile->GetCurrentTransform();
    if (!transform) {
        Log::Info("ParentObjectToTile: tile.TileMesh null");
        return;
    }
    REPieceMesh::Parent(mesh, transform);
}

// Replaces the model. RemoveFromScene also takes the end marker and the coin models, so callers
// put those back themselves, as OnObstacleTypeChanged does. If no model can be made, the obstacle
// stays without one.
void REObstacleInstance::SetMeshFromType(HXObstacleType type) {
    RemoveFromScene();
    GameObject* mesh = REPieceMesh::Make(GetMeshResourcePathFromType(type), REPieceMesh::Look::Basic, nullptr);
    if (!mesh) return;
    obstacleMesh = mesh;
    REUtility::ApplyMeshColliders(mesh);
    // Taken at the origin, where the model was made, so the box is relative to the model.
    std::tie(boundsMin, boundsMax) = REUtility::CalculateColliderBounds(*mesh);
    REUtility::ApplyMouseSelectors(mesh, weak_from_this().lock());
    polyCount = REUtility::CalculateObjectTriangleCount(*mesh);
    ParentObjectToTile(mesh, tileParent);
    Transform& t = mesh->GetTransform();
    t.localPosition = data->StartPosition();
    t.localRotation = Quaternion::Euler(data->StartRotation());
    t.localScale = Vector3{data->Scale(), data->Scale(), data->Scale()};
    UpdateGUIWidgets();
}

// Both arguments are ignored: the tile and the record decide the place. The model comes first
// because the coin models hang under it.
void REObstacleInstance::AddToScene(Transform* parent, Vector3 position) {
    (void)parent;
    (void)position;
    SetMeshFromType(data->ObsType());
    AddCoinSetsToScene();
}

void REObstacleInstance::AddCoinSetsToScene() {
    GameObject* mesh = obstacleMesh.Get();
    if (!mesh) return;
    for (const auto& set : ditorCoinSets) set->AddToScene(&mesh->GetTransform(), set->Data->Position());
}

// Coin models hang under the obstacle's model and inherit its turn and scale, so each set is given
// its recorded position again after the obstacle changes.
void REObstacleInstance::PlaceCoinSets() {
    for (const auto& set : ditorCoinSets) set->SetPosition(set->Data->Position());
}

void REObstacleInstance::RemoveFromScene() {
    // The coin models under the model go with it.
    for (const auto& set : ditorCoinSets) set->RemoveFromScene();
    REPieceMesh::Destroy(obstacleMesh);
    REPieceMesh::Destroy(obstacleEndMesh);
    polyCount = 0;
}

void REObstacleInstance::OnLostFocusInHeirarchy() { REPieceMesh::Destroy(obstacleEndMesh); }

Transform* REObstacleInstance::GetCurrentTransform() {
    if (GameObject* mesh = obstacleMesh.Get()) return &mesh->GetTransform();
    if (!loggedBadTransform) {
        loggedBadTransform = true;
        std::ostringstream line;
        line << "Bad Transform for REObstacleInstance[" << static_cast<const void*>(this) << "]";
        Log::Warning(line.str());
    }
    return nullptr;
}

Vector3 REObstacleInstance::GetWorldPosition() const {
    // Shift selects the end position here just as it does for the movement keys in Update, so the
    // two agree on which end is being edited.
    if (GameObject* marker = obstacleEndMesh.Get(); marker && REUtility::ShiftHeld()) return marker->GetTransform().GetPosition();
    if (GameObject* mesh = obstacleMesh.Get()) return mesh->GetTransform().GetPosition();
    return Vector3{};
}

// Adds the coin offset, turned by the tile only, to the obstacle's world position; the obstacle's
// own turn and scale are left out. With the obstacle at (0,0,10) and a coin at (1,0,0), an
// unturned tile gives (1,0,10) and a tile turned 180 degrees about y gives (-1,0,10). Without a
// model the coin position comes back unchanged.
Vector3 REObstacleInstance::CoinWorldPosition(Vector3 coinPosition) const {
    Quaternion tileTurn = Quaternion::identity();
    Vector3 at;
    if (GameObject* mesh = obstacleMesh.Get()) {
        at = mesh->GetTransform().GetPosition();
        if (const GameObject* tileMesh = mesh->GetParent()) tileTurn = tileMesh->GetTransform().GetRotation();
    }
    return at + tileTurn * coinPosition;
}

void REObstacleInstance::RemoveFromTile(RECoinSetInstance& coinSet) {
    // Queued, because the request can come from the very coin set object that the removal takes
    // away. The weak reference keeps the queue from holding that object alive, and a repeated
    // request stops once the object is gone.
    std::weak_ptr<REBaseInstance> weakSet = coinSet.weak_from_this();
    RECoinSetData* record = coinSet.Data;
    Later([weakSet, record](REBaseInstance& self) {
        auto& owner = static_cast<REObstacleInstance&>(self);
        std::shared_ptr<REBaseInstance> set = weakSet.lock();
        if (!set || !owner.RecordAlive()) return;
        if (REMain* m = REMain::Instance.Get()) m->UnselectObjectIfSelected(set.get());
        // Dropped before the removal, so this call does not keep the object alive past
        // OnCoinSetRemoved.
        set.reset();
        owner.data->RemoveCoinSet(*record);
    });
}

void REObstacleInstance::RemoveChild(REBaseInstance* child) {
    if (auto* set = dynamic_cast<RECoinSetInstance*>(child)) RemoveFromTile(*set);
}

void REObstacleInstance::Duplicate(const RECoinSetData& record) { data->DuplicateCoinSet(record); }

void REObstacleInstance::ForEachChild(const std::function<void(REBaseInstance&)>& visit) {
    for (const auto& set : ditorCoinSets) visit(*set);
}

void REObstacleInstance::Update(float deltaTime) {
    if (GuiWantsText()) return;
    const bool shift = REUtility::ShiftHeld();
    const bool command = REUtility::CommandControlHeld();
    // Held keys add up to one step per frame, speed times frame time: at speed 10 and 0.02 s a key
    // gives 0.2. Opposite keys cancel out.
    Vector3 move;
    if (Input::GetKey(KeyCode::W)) move.z += RESettings::ObjectMoveSpeedZ * deltaTime;
    if (Input::GetKey(KeyCode::S)) move.z -= RESettings::ObjectMoveSpeedZ * deltaTime;
    if (Input::GetKey(KeyCode::A)) move.x -= RESettings::ObjectMoveSpeedX * deltaTime;
    if (Input::GetKey(KeyCode::D) && !command) move.x += RESettings::ObjectMoveSpeedX * deltaTime;
    if (Input::GetKey(KeyCode::R)) move.y += RESettings::ObjectMoveSpeedY * deltaTime;
    if (Input::GetKey(KeyCode::F)) move.y -= RESettings::ObjectMoveSpeedY * deltaTime;
    Vector3 turn;
    if (Input::GetKey(KeyCode::Q)) turn.y -= RESettings::ObjectMoveSpeedRot * deltaTime;
    if (Input::GetKey(KeyCode::E)) turn.y += RESettings::ObjectMoveSpeedRot * deltaTime;

    // The setters ignore equal values, so a frame without keys sends no notices.
    if (shift) {
        data->SetEndPosition(data->EndPosition() + move);
        data->SetEndRotation(data->EndRotation() + turn);
    } else {
        // Equal start and end move together: end takes the step and start copies the result, which
        // keeps them exactly equal. With start at 0 and end at 5, a step of 0.2 moves start to 0.2
        // and leaves end.
        if (data->StartPosition() == data->EndPosition()) {
            data->SetEndPosition(data->EndPosition() + move);
            data->SetStartPosition(data->EndPosition());
        } else {
            data->SetStartPosition(data->StartPosition() + move);
        }
        if (data->StartRotation() == data->EndRotation()) {
            data->SetEndRotation(data->EndRotation() + turn);
            data->SetStartRotation(data->EndRotation());
        } else {
            data->SetStartRotation(data->StartRotation() + turn);
        }
    }
    // Quarter turns act on the start rotation alone and are not wrapped: from 0, four presses give
    // 360, which counts as a different value from 0.
    if (Input::GetKeyDown(KeyCode::Comma)) data->SetStartRotation(data->StartRotation() + Vector3{0, 90, 0});
    if (Input::GetKeyDown(KeyCode::Period)) data->SetStartRotation(data->StartRotation() - Vector3{0, 90, 0});
    if (command && Input::GetKeyDown(KeyCode::D) && tileParent) {
        // Every tile object of the record builds an object for the copy.
        tileParent->Duplicate(*data);
        return;
    }
    // Comes after the movement keys, so a marker can appear in the same frame in which they part
    // start and end.
    UpdateEndMarker();

    const bool left = Input::GetKeyDown(KeyCode::LeftBracket);
    const bool right = Input::GetKeyDown(KeyCode::RightBracket);
    for (bool toRight : {false, true}) {
        if (!(toRight ? right : left)) continue;
        if (shift) {
            Vector3 end = data->EndPosition();
            end.x = LaneStep(end.x, toRight);
            data->SetEndPosition(end);
        } else {
            Vector3 start = data->StartPosition();
            start.x = LaneStep(start.x, toRight);
            // The new start is still a local copy, so this compares the record's old values; end
            // has to follow before start is stored.
            if (data->StartPosition() == data->EndPosition()) data->SetEndPosition(start);
            data->SetStartPosition(start);
        }
    }
}

void REObstacleInstance::UpdateEndMarker() {
    // Only positions count: an obstacle that merely turns between start and end gets no marker.
    if (data->StartPosition() == data->EndPosition()) {
        REPieceMesh::Destroy(obstacleEndMesh);
        return;
    }
    if (!obstacleEndMesh) {
        // A ghost of the model: no click boxes, no click targets.
        GameObject* marker =
            REPieceMesh::Make(GetMeshResourcePathFromType(data->ObsType()), REPieceMesh::Look::SemiTransparent, nullptr);
        if (!marker) return;
        // The template's own colliders go too: a click passes through the ghost.
        for (Collider* collider : marker->GetComponentsInChildren<Collider>(true)) {
            collider->SetEnabled(false);
            GameObject::Destroy(collider);
        }
        obstacleEndMesh = marker;
        REPieceMesh::Parent(marker, tileParent ? tileParent->GetCurrentTransform() : nullptr);
    }
    Transform& t = obstacleEndMesh->GetTransform();
    // Written on each call, not only for a new marker: OnScaleChanged resizes just the main model,
    // and the marker picks up the new scale here.
    t.localPosition = data->EndPosition();
    t.localRotation = Quaternion::Euler(data->EndRotation());
    t.localScale = Vector3{data->Scale(), data->Scale(), data->Scale()};
}

void REObstacleInstance::OnPostRender() {
    if (tileParent) tileParent->OnPostRender();
    const Vector3 raise{0.0f, 0.01f, 0.0f};
    if (data->StartPosition() != data->EndPosition()) {
        Transform* tile = tileParent ? tileParent->GetCurrentTransform() : nullptr;
        Vector3 from = data->StartPosition() + raise;
        Vector3 to = data->EndPosition() + raise;
        // The record's positions are relative to the tile, while the lines are drawn in world
        // space; without a tile transform the values are used as they are.
        if (tile) {
            from = tile->TransformPoint(from);
            to = tile->TransformPoint(to);
        }
        WorldLines::Add(from, to, RESettings::LineObstaclePositionColor);
    }
    // The box was measured with the model at the origin, so it is only shifted to the current
    // place, not turned or scaled. With Shift held and a marker present, GetWorldPosition makes it
    // frame the marker.
    const Vector3 at = GetWorldPosition() + raise;
    const Vector3 lo = boundsMin + at;
    const Vector3 hi = boundsMax + at;
    // Bits 1, 2 and 4 of i pick the high side of x, y and z: corner 5 is (hi.x, lo.y, hi.z). The
    // loop joins a corner only along axes whose bit is clear, so each edge comes once: corner 0
    // starts three, corner 7 none, 8 * 3 / 2 = 12 in all.
    auto corner = [&](int i) { return Vector3{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}; };
    // The twelve edges: each corner joined to the corners one axis away.
    for (int i = 0; i < 8; ++i)
        for (int axis : {1, 2, 4})
            if (!(i & axis)) WorldLines::Add(corner(i), corner(i | axis), RESettings::BoundsColor);
}

std::string REObstacleInstance::GetHeirarchyName() const {
    return "Obstacle: " + std::string(LevelEnumName(data->ObsType()));
}

void REObstacleInstance::UpdateGUIWidgets() {
    // A negative index, for a value not in the list, is raised to 0 so that the dropdown points at
    // its first entry.
    typeDropDown.selectedItemIndex = std::max(0, REPieceMesh::IndexOf(data->ObsType()));
    hitSoundDropDown.selectedItemIndex = std::max(0, REPieceMesh::IndexOf(data->HitSound()));
    idleSoundDropDown.selectedItemIndex = std::max(0, REPieceMesh::IndexOf(data->IdleSound()));
    activationSoundDropDown.selectedItemIndex = std::max(0, REPieceMesh::IndexOf(data->ActivationSound()));
    animationOverrideDropDown.selectedItemIndex = std::max(0, REPieceMesh::IndexOf(data->AnimationOverride()));
    activationDistanceWidget.SetValue(data->ActivationDistance());
    rotationActivationDistanceWidget.SetValue(data->RotationActivationDistance());
    enableAnimateActivationDistanceWidget.SetValue(data->EnableAnimateActivationDistance());
    speedWidget.SetValue(data->Speed());
    rotationSpeedWidget.SetValue(data->RotationSpeed());
    startPositionWidget.Position(data->StartPosition());
    endPositionWidget.Position(data->EndPosition());
    startRotationWidget.Position(data->StartRotation());
    endRotationWidget.Position(data->EndRotation());
    for (REGUIVector3Widget* w : {&startPositionWidget, &endPositionWidget, &startRotationWidget, &endRotationWidget})
        w->UpdateStrings();
}

void REObstacleInstance::OnScreenSizeChanged() { inspectorWindowRect = InspectorBodyRect(); }

void REObstacleInstance::DrawGUIInHierarchy(ImmediateGui& gui, int level) {
    // The "+"/"-" button only while the obstacle carries coin sets; they are drawn inside the
    // scope of its label.
    DrawHierarchyRow(gui, level, !ditorCoinSets.empty());
    gui.PushId(GetHeirarchyName());
    DrawExpandedGUI(gui, level + 1);
    gui.PopId();
}

void REObstacleInstance::DrawExpandedGUI(ImmediateGui& gui, int level) {
    if (!expanded) return;
    for (const auto& set : ditorCoinSets) set->DrawGUIInHierarchy(gui, level);
}

bool REObstacleInstance::DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) {
    BeginInspector(gui, "Obstacle Inspector");

    EnumRow(gui, "Type:", typeDropDown, data->ObsType(), [&](HXObstacleType v) { data->SetObsType(v); });
    EnumRow(gui, "Hit Sound:", hitSoundDropDown, data->HitSound(), [&](auto v) { data->SetHitSound(v); });
    EnumRow(gui, "Idle Sound:", idleSoundDropDown, data->IdleSound(), [&](auto v) { data->SetIdleSound(v); });
    EnumRow(gui, "Activation Sounds:", activationSoundDropDown, data->ActivationSound(),
            [&](auto v) { data->SetActivationSound(v); });
    EnumRow(gui, "Animation Override:", animationOverrideDropDown, data->AnimationOverride(),
            [&](auto v) { data->SetAnimationOverride(v); });

    // Each float row stores a committed value that differs; the record ignores an equal one.
    data->SetActivationDistance(activationDistanceWidget.OnDraw(gui));
    data->SetRotationActivationDistance(rotationActivationDistanceWidget.OnDraw(gui));
    data->SetEnableAnimateActivationDistance(enableAnimateActivationDistanceWidget.OnDraw(gui));
    data->SetSpeed(speedWidget.OnDraw(gui));
    data->SetRotationSpeed(rotationSpeedWidget.OnDraw(gui));

    gui.Label("Start/End Position:");
    gui.PushId("Start Position");
    startPositionWidget.OnDraw(gui);
    gui.PopId();
    gui.PushId("End Position");
    endPositionWidget.OnDraw(gui);
    gui.PopId();
    gui.Label("Start/End Rotation:");
    gui.PushId("Start Rotation");
    startRotationWidget.OnDraw(gui);
    gui.PopId();
    gui.PushId("End Rotation");
    endRotationWidget.OnDraw(gui);
    gui.PopId();

    // The three switches write the record directly: no notice, no dirty mark.
    gui.Space(8);
    bool enable = gui.Toggle("Enable On Activ. Dist.", "Enable On Activ. Dist.", data->EnableOnActivationDistance());
    if (enable != data->EnableOnActivationDistance()) data->SetEnableOnActivationDistance(enable);
    // Reads the record after the enable switch has been handled: if that was just turned on,
    // disable has been cleared and is drawn off in the same pass.
    bool disable = gui.Toggle("Disable On Activ. Dist.", "Disable On Activ. Dist.", data->DisableOnActivationDistance());
    if (disable != data->DisableOnActivationDistance()) data->SetDisableOnActivationDistance(disable);
    bool animate = gui.Toggle("Animate On Activ. Dist.", "Animate On Activ. Dist.", data->AnimateOnActivationDistance());
    if (animate != data->AnimateOnActivationDistance()) data->SetAnimateOnActivationDistance(animate);

    // The tile queues the removal; every tile object of the record then drops its object.
    if (gui.Button("Remove Obstacle from Tile", "Remove Obstacle from Tile") && tileParent) tileParent->RemoveChild(this);
    if (gui.Button("Add Coin Set", "Add Coin Set")) {
        // Queued, so the list of coin sets does not change while the window is being drawn; the
        // obstacle may have been removed by the time this runs, hence the check.
        Later([](REBaseInstance& self) {
            auto& owner = static_cast<REObstacleInstance&>(self);
            if (owner.RecordAlive()) owner.data->CreateNewCoinSet();
        });
    }
    return EndInspector(gui, pointer);
}

void REObstacleInstance::MarkTileDirty() {
    if (tileRecord) tileRecord->IsDirty = true;
}

void REObstacleInstance::HandlerLog(const char* event) const { Log::Debug(std::string("REObstacleInstance.") + event); }

void REObstacleInstance::OnObstacleTypeChanged(HXObstacleType type) {
    HandlerLog("OnTypeChanged");
    // Without a model there is nothing to rebuild; AddToScene reads the type from the record
    // later.
    if (obstacleMesh) {
        // Noted now, because SetMeshFromType destroys the marker through RemoveFromScene.
        bool hadMarker = static_cast<bool>(obstacleEndMesh);
        SetMeshFromType(type);
        AddCoinSetsToScene();
        if (hadMarker) UpdateEndMarker();
    }
    MarkTileDirty();
}

void REObstacleInstance::OnAnimationOrSoundChanged() {
    HandlerLog("OnAnimationOrSoundChanged");
    UpdateGUIWidgets();
    MarkTileDirty();
}

void REObstacleInstance::OnScaleChanged(float value) {
    HandlerLog("OnScaleChanged");
    if (GameObject* mesh = obstacleMesh.Get()) mesh->GetTransform().localScale = Vector3{value, value, value};
    PlaceCoinSets();
    UpdateGUIWidgets();
    MarkTileDirty();
}

// These values do not change the model, so the generated handlers only log, refresh the widgets
// and mark the tile.
#define RE_OBSTACLE_VALUE_HANDLER(Handler)            \
    void REObstacleInstance::Handler(float value) {   \
        (void)value;                                  \
        HandlerLog(#Handler);                         \
        UpdateGUIWidgets();                           \
        MarkTileDirty();                              \
    }
RE_OBSTACLE_VALUE_HANDLER(OnSpeedChanged)
RE_OBSTACLE_VALUE_HANDLER(OnRotationSpeedChanged)
RE_OBSTACLE_VALUE_HANDLER(OnActivationDistanceChanged)
RE_OBSTACLE_VALUE_HANDLER(OnRotationActivationDistanceChanged)
RE_OBSTACLE_VALUE_HANDLER(OnEnableAnimateActivationDistanceChanged)
#undef RE_OBSTACLE_VALUE_HANDLER

void REObstacleInstance::OnPositionsChanged(Vector3 start, Vector3 end) {
    (void)end;
    if (GameObject* mesh = obstacleMesh.Get()) mesh->GetTransform().localPosition = start;
    if (GameObject* marker = obstacleEndMesh.Get()) marker->GetTransform().localPosition = end;
    PlaceCoinSets();
    UpdateGUIWidgets();
    MarkTileDirty();
}

void REObstacleInstance::OnRotationsChanged(Vector3 start, Vector3 end) {
    if (GameObject* mesh = obstacleMesh.Get()) mesh->GetTransform().localRotation = Quaternion::Euler(start);
    if (GameObject* marker = obstacleEndMesh.Get()) marker->GetTransform().localRotation = Quaternion::Euler(end);
    // The runner turns an obstacle's coins by the tile only: keep them in place.
    PlaceCoinSets();
    UpdateGUIWidgets();
    MarkTileDirty();
}

void REObstacleInstance::OnCoinSetCreated(RECoinSetData& set) {
    std::shared_ptr<RECoinSetInstance> object = RECoinSetInstance::Create(*this, set);
    ditorCoinSets.push_back(object);
    // While the obstacle has no model the new object is only listed; AddCoinSetsToScene shows it
    // later.
    if (GameObject* mesh = obstacleMesh.Get()) object->AddToScene(&mesh->GetTransform(), set.Position());
    if (tileParent) tileParent->SetDirty();
}

void REObstacleInstance::OnCoinSetRemoved(const RECoinSetData& set) {
    auto it = std::find_if(ditorCoinSets.begin(), ditorCoinSets.end(), [&](const auto& o) { return o->Data == &set; });
    if (it == ditorCoinSets.end()) return;
    // This copy keeps the object alive past the erase. The object leaves its record before this
    // method returns, as RemoveCoinSet destroys that record right after the notices.
    std::shared_ptr<RECoinSetInstance> object = *it;
    object->RemoveFromScene();
    object->LeaveRecord();
    ditorCoinSets.erase(it);
    if (tileParent) tileParent->SetDirty();
}
