#pragma once
#include <memory>
#include <string>
#include <vector>

#include "editor/REBaseInstance.h"
#include "editor/RECoinSetData.h"
#include "editor/REGUIFloatWidget.h"
#include "editor/REGUIVector3Widget.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Rect.h"

class REObstacleInstance;
class ImmediateGui;
class RETileData;

// A coin set on a tile or an obstacle in the workspace: one coin model at each of the record's
// coin positions, its hierarchy row, inspector and keyboard editing. A view over one coin-set
// record, to which it subscribes until it is detached or destroyed. Main thread.
class RECoinSetInstance : public REBaseInstance, public RECoinSetData::Subscriber {
public:
    // `owner` is a tile object or an obstacle object; use this rather than the constructor.
    static std::shared_ptr<RECoinSetInstance> Create(REBaseInstance& owner, RECoinSetData& record);
    RECoinSetInstance(REBaseInstance& owner, RECoinSetData& record);
    RECoinSetInstance(const RECoinSetInstance&) = delete;
    RECoinSetInstance& operator=(const RECoinSetInstance&) = delete;
    ~RECoinSetInstance() override;

    RECoinSetData* Data = nullptr;
    REBaseInstance* Parent = nullptr;
    std::vector<Ref<GameObject>> CoinMeshes;
    REGUIFloatWidget m_XOffsetArea{"X Offset", 0.0f};
    REGUIFloatWidget m_YOffsetArea{"Y Offset", 0.0f};
    REGUIFloatWidget m_ZOffsetArea{"Z Offset", 0.0f};
    REGUIFloatWidget m_CoinNumOffset{"Coin Num Offset", 0.0f};
    REGUIVector3Widget m_PositionWidget;


    void DrawGUIInHierarchy(ImmediateGui& gui, int level) override;
    bool DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) override;
    void LeaveRecord() override;
    void OnScreenSizeChanged() override;
    std::string GetHeirarchyName() const override;
    void UpdateGUIWidgets() override;
    void OnClickedInHeirarchy() override;
    void AddToScene(Transform* parent, Vector3 position) override;
    void SetPosition(Vector3 position) override;
    void RemoveFromScene() override;
    void RefreshPositions() override {}
    Vector3 GetWorldPosition() const override;
    void OnPostRender() override;
    void Update(float deltaTime) override;

    void OnPositionChanged(Vector3 position) override;
    void OnCurvedChanged() override;
    void OnOffsetChanged(Vector3 offsets) override;
    void OnCoinsRelaid() override;

private:
    void Changed();
    bool RecordAlive() const;

    std::shared_ptr<RETileData> tileRecord;
    // Set when the set hangs on an obstacle.
    REObstacleInstance* obstacleOwner = nullptr;
    bool inScene = false;
    bool subscribed = false;
    Rect m_InspectorWindowRect;
};
