#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/GUIPopup.h"
#include "editor/REBaseInstance.h"
#include "editor/RECoinCurveData.h"
#include "editor/REGUIFloatWidget.h"
#include "editor/REGUIVector3Widget.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Rect.h"

class ImmediateGui;
class RETileData;
class RETileInstance;

// A coin arc on a tile in the workspace: one coin model at each of the record's laid coins, its
// hierarchy row, inspector and keyboard editing. A view over one coin-curve record, to which it
// subscribes until it is detached or destroyed. Main thread.
class RECoinCurveInstance : public REBaseInstance, public RECoinCurveData::Subscriber {
public:
    // Use this rather than the constructor.
    static std::shared_ptr<RECoinCurveInstance> Create(RETileInstance& owner, RECoinCurveData& record);
    RECoinCurveInstance(RETileInstance& owner, RECoinCurveData& record);
    RECoinCurveInstance(const RECoinCurveInstance&) = delete;
    RECoinCurveInstance& operator=(const RECoinCurveInstance&) = delete;
    ~RECoinCurveInstance() override;

    RECoinCurveData* data = nullptr;
    REBaseInstance* parent = nullptr;
    std::vector<Ref<GameObject>> coinMeshes;
    REGUIFloatWidget currentSpeed{"Current Speed", 0.0f};
    REGUIFloatWidget minCoin{"Min Coins", 0.0f};
    REGUIFloatWidget maxCoin{"Max Coins", 0.0f};
    REGUIFloatWidget xOffset{"X Offset", 0.0f};
    REGUIVector3Widget positionWidget;
    GUIPopup jumpTypeDropdown;

    // A typed number as a whole count: truncated toward zero; nullopt outside the int range.
    static std::optional<int> WholeNumber(float value);

    void DrawGUIInHierarchy(ImmediateGui& gui, int level) override;
    bool DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) override;
    void LeaveRecord() override;
    void OnScreenSizeChanged() override;
    std::string GetHeirarchyName() const override;
    void UpdateGUIWidgets() override;
    void OnClickedInHeirarchy() override;
    void AddToScene(Transform* parentTransform, Vector3 position) override;
    void SetPosition(Vector3 position) override;
    void RemoveFromScene() override;
    void RefreshPositions() override {}
    Vector3 GetWorldPosition() const override;
    void OnPostRender() override;
    void Update(float deltaTime) override;

    void OnCoinsRelaid() override;
    void OnPositionChanged(Vector3 position) override;
    void OnJumpTypeChanged() override;
    void OnFromCenterChanged() override;

private:
    void Changed();
    bool RecordAlive() const;

    std::shared_ptr<RETileData> tileRecord;
    bool inScene = false;
    bool subscribed = false;
    Rect inspectorWindowRect;
};
