#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/GUIPopup.h"
#include "editor/REBaseInstance.h"
#include "editor/REGUIFloatWidget.h"
#include "editor/REGUIVector3Widget.h"
#include "editor/REObstacleData.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Rect.h"

class RECoinSetInstance;
class ImmediateGui;
class RETileData;
class RETileInstance;

// An obstacle on a tile in the workspace: its model at the start node, while selected a
// semi-transparent marker at a differing end node, the node line and the collider bounds box,
// its hierarchy row, inspector and keyboard editing of both nodes. A view over one obstacle
// record of the tile, to which it subscribes for its lifetime; it owns one coin-set object per
// coin set of the record. Main thread.
class REObstacleInstance : public REBaseInstance, public REObstacleData::Subscriber {
public:
    // The object and its click-target link; use this rather than the constructor.
    static std::shared_ptr<REObstacleInstance> Create(RETileInstance& tile, REObstacleData& record);
    REObstacleInstance(RETileInstance& tile, REObstacleData& record);
    REObstacleInstance(const REObstacleInstance&) = delete;
    REObstacleInstance& operator=(const REObstacleInstance&) = delete;
    ~REObstacleInstance() override;

    REObstacleData* data = nullptr;
    REGUIVector3Widget startPositionWidget;
    REGUIVector3Widget endPositionWidget;
    REGUIVector3Widget startRotationWidget;
    REGUIVector3Widget endRotationWidget;
    REGUIFloatWidget activationDistanceWidget{"Activation Distance", 0.0f};
    REGUIFloatWidget rotationActivationDistanceWidget{"Rotation Activation Distance", 0.0f};
    REGUIFloatWidget enableAnimateActivationDistanceWidget{"Enable/Animate Activation Distance", 0.0f};
    REGUIFloatWidget speedWidget{"Speed", 0.0f};
    REGUIFloatWidget rotationSpeedWidget{"Rotation Speed", 0.0f};
    RETileInstance* tileParent = nullptr;
    GUIPopup typeDropDown;
    GUIPopup hitSoundDropDown;
    GUIPopup idleSoundDropDown;
    GUIPopup activationSoundDropDown;
    GUIPopup animationOverrideDropDown;
    Ref<GameObject> obstacleMesh;
    // Only while selected with the nodes apart.
    Ref<GameObject> obstacleEndMesh;
    // The collider box around the model, relative to its origin, taken when the model was made.
    Vector3 boundsMin;
    Vector3 boundsMax;
    // One per coin set of the record, in record order.
    std::vector<std::shared_ptr<RECoinSetInstance>> ditorCoinSets;

    // The model's template address: the runner's table for every type, the post box above it.
    static std::string GetMeshResourcePathFromType(HXObstacleType type);
    void SetMeshFromType(HXObstacleType type);
    // Parents the model to the tile's current transform; logs and leaves it where it is when
    // the model, the tile or the tile's model is missing.
    static void ParentObjectToTile(GameObject* mesh, RETileInstance* tile);
    // Asks, through a pending operation, that the record drop the coin set.
    void RemoveFromTile(RECoinSetInstance& coinSet);
    // Where a coin of one of this obstacle's sets stands in the world: at the start node's model
    // plus the coin's place turned by the tile only, as the runner places it.
    Vector3 CoinWorldPosition(Vector3 coinPosition) const;

    void DrawGUIInHierarchy(ImmediateGui& gui, int level) override;
    void DrawExpandedGUI(ImmediateGui& gui, int level) override;
    bool DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) override;
    void LeaveRecord() override;
    void OnScreenSizeChanged() override;
    std::string GetHeirarchyName() const override;
    void UpdateGUIWidgets() override;
    void OnLostFocusInHeirarchy() override;
    void AddToScene(Transform* parent, Vector3 position) override;
    void RemoveFromScene() override;
    Vector3 GetWorldPosition() const override;
    void OnPostRender() override;
    Transform* GetCurrentTransform() override;
    void RemoveChild(REBaseInstance* child) override;
    void Duplicate(const RECoinSetData& record) override;
    void Update(float deltaTime) override;
    void ForEachChild(const std::function<void(REBaseInstance&)>& visit) override;

    void OnObstacleTypeChanged(HXObstacleType type) override;
    void OnScaleChanged(float value) override;
    void OnSpeedChanged(float value) override;
    void OnRotationSpeedChanged(float value) override;
    void OnActivationDistanceChanged(float value) override;
    void OnRotationActivationDistanceChanged(float value) override;
    void OnEnableAnimateActivationDistanceChanged(float value) override;
    void OnPositionsChanged(Vector3 start, Vector3 end) override;
    void OnRotationsChanged(Vector3 start, Vector3 end) override;
    void OnAnimationOrSoundChanged() override;
    void OnCoinSetCreated(RECoinSetData& set) override;
    void OnCoinSetRemoved(const RECoinSetData& set) override;

    // The record is still held by its tile record (it may outlive its removal).
    bool RecordAlive() const;
    const std::shared_ptr<RETileData>& TileRecord() const { return tileRecord; }

private:
    void MarkTileDirty();
    void HandlerLog(const char* event) const;
    void UpdateEndMarker();
    void PlaceCoinSets();
    void AddCoinSetsToScene();

    std::shared_ptr<RETileData> tileRecord;
    Rect inspectorWindowRect;
    bool loggedBadTransform = false;
    bool subscribed = false;
};
