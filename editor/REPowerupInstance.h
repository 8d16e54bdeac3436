#pragma once
#include <memory>
#include <optional>
#include <string>

#include "editor/GUIPopup.h"
#include "editor/REBaseInstance.h"
#include "editor/REGUIVector3Widget.h"
#include "editor/REPowerupData.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Rect.h"

class ImmediateGui;
class RETileData;
class RETileInstance;

// A power-up spawn point on a tile in the workspace: its pickup model at the record's position,
// its hierarchy row, inspector and keyboard editing. A view over one power-up record of the
// tile, to which it subscribes for its lifetime. Main thread.
class REPowerupInstance : public REBaseInstance, public REPowerupData::Subscriber {
public:
    // The object and its click-target link; use this rather than the constructor.
    static std::shared_ptr<REPowerupInstance> Create(RETileInstance& tile, REPowerupData& record);
    REPowerupInstance(RETileInstance& tile, REPowerupData& record);
    REPowerupInstance(const REPowerupInstance&) = delete;
    REPowerupInstance& operator=(const REPowerupInstance&) = delete;
    ~REPowerupInstance() override;

    REPowerupData* Data = nullptr;
    GUIPopup m_TypeDropDown;
    RETileInstance* TileParent = nullptr;
    REGUIVector3Widget m_PositionWidget;
    Ref<GameObject> PowerupMesh;
    // The spawn-chance field's text, kept between passes while the designer types.
    std::string m_SpawnChanceStr = "0";

    // The pickup model's template address for a type.
    static std::string ModelAddress(PowerUpType type);
    void SetMeshFromType(PowerUpType type);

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
    Vector3 GetWorldPosition() const override;
    void OnPostRender() override;
    void Update(float deltaTime) override;

    void OnPowerupTypeChanged(PowerUpType type) override;
    void OnSpawnChanceChanged(float chance) override;
    void OnPositionChanged(Vector3 position) override;
    void OnGlobalChanceChanged() override;

    // A finite, non-negative chance from the field's whole text; nullopt otherwise. Above 100
    // is allowed (the runner then always places the pickup).
    static std::optional<float> ParseSpawnChance(const std::string& text);

private:
    void MarkTileDirty();

    bool subscribed = false;

    // Keeps the tile record (and so this record) readable while the object lives.
    std::shared_ptr<RETileData> tileRecord;
    Rect m_InspectorWindowRect;
};
