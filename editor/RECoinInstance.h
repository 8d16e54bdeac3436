#pragma once
#include <memory>
#include <string>

#include "editor/REBaseInstance.h"
#include "editor/RECoinData.h"
#include "editor/REGUIVector3Widget.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Rect.h"

class ImmediateGui;
class RETileData;
class RETileInstance;

// A single coin on a tile in the workspace: the editor's coin model at the record's position,
// its hierarchy row, inspector and keyboard editing. A view over one coin record, to which it
// subscribes for its lifetime. Main thread.
class RECoinInstance : public REBaseInstance, public RECoinData::Subscriber {
public:
    // Use this rather than the constructor.
    static std::shared_ptr<RECoinInstance> Create(RETileInstance& tile, RECoinData& record);
    RECoinInstance(RETileInstance& tile, RECoinData& record);
    RECoinInstance(const RECoinInstance&) = delete;
    RECoinInstance& operator=(const RECoinInstance&) = delete;
    ~RECoinInstance() override;

    RECoinData* Data = nullptr;
    RETileInstance* TileParent = nullptr;
    REGUIVector3Widget m_PositionWidget;
    Ref<GameObject> CoinMesh;
    // Computed once, when the coin is made.
    Rect m_InspectorWindowRect;

    void DrawGUIInHierarchy(ImmediateGui& gui, int level) override;
    bool DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) override;
    void LeaveRecord() override;
    std::string GetHeirarchyName() const override;
    void UpdateGUIWidgets() override;
    void OnClickedInHeirarchy() override;
    void AddToScene(Transform* parent, Vector3 position) override;
    void SetPosition(Vector3 position) override;
    void RemoveFromScene() override;
    Vector3 GetWorldPosition() const override;
    void OnPostRender() override;
    void Update(float deltaTime) override;

    void OnPositionChanged(Vector3 position) override;

private:
    bool RecordAlive() const;

    bool subscribed = false;

    std::shared_ptr<RETileData> tileRecord;
};
