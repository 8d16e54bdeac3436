#pragma once
#include <functional>
#include <string>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

class Transform;
class RECoinSetData;
class RECoinCurveData;

// Everything the editor shows in its workspace and hierarchy: a plain class (not a component),
// whose virtual slots the controller calls. Each base version does the least: draws nothing,
// owns no meshes. The segment and tile objects, and the objects on a tile, supply their own.
// Main thread.
class REBaseInstance {
public:
    REBaseInstance() = default;
    REBaseInstance(const REBaseInstance&) = default;
    REBaseInstance& operator=(const REBaseInstance&) = default;
    virtual ~REBaseInstance() = default;

    // The hierarchy row shows its children.
    bool expanded = false;
    // In the controller's selection.
    bool selected = false;
    // Triangles of the meshes this object itself put into the scene.
    int polyCount = 0;
    Vector2 InspectorScrollVector;

    virtual void DrawGUIInHierarchy(int level) { (void)level; }
    virtual void DrawExpandedGUI(int level) { (void)level; }
    // True when the pointer is inside the inspector.
    virtual bool DrawInspectorWindow() { return false; }
    virtual void OnScreenSizeChanged() {}
    void DrawInspectorHeader(const std::string& inspectorName) { (void)inspectorName; }
    virtual std::string GetHeirarchyName() const { return "Heirarchy Object"; }
    virtual void UpdateGUIWidgets() {}
    // Asks the controller, through a pending operation, to select this object.
    virtual void OnClickedInHeirarchy();
    virtual void OnGainedFocusInHeirarchy() { OnScreenSizeChanged(); }
    virtual void OnLostFocusInHeirarchy() {}
    virtual void AddToScene(Transform* parent, Vector3 position) {
        (void)parent;
        (void)position;
    }
    virtual void SetPosition(Vector3 position) { (void)position; }
    virtual void RemoveFromScene() {}
    virtual void RefreshPositions() {}
    // The point the camera follows while this object is selected.
    virtual Vector3 GetWorldPosition() const { return Vector3{}; }
    virtual void OnPostRender() {}
    virtual Transform* GetCurrentTransform() { return nullptr; }
    virtual void RemoveChild(REBaseInstance* child) { (void)child; }
    virtual int GetPolyCountIncludingChildren() const { return polyCount; }
    virtual void Duplicate(const RECoinSetData& record) { (void)record; }
    virtual void Duplicate(const RECoinCurveData& record) { (void)record; }
    // A workspace refresh (the controller's frame loop).
    virtual void Refresh() {}
    // Editing while selected, once per frame; seconds of frame time.
    virtual void Update(float deltaTime) { (void)deltaTime; }
    virtual void SetDirty() {}

    bool IsSelectedInHierarchy() const;

    // The keyboard editing that power-ups, coins, coin sets and coin curves share, once a frame
    // while selected: W/S along the course, A/D across, R/F up and down (units per second of
    // RESettings), each held key one call of `setPosition` in that order; `[` and `]` step a lane;
    // Control or Command with D asks `duplicate`. No key acts while the GUI wants text input.
    static void KeyboardEdit(float deltaTime, bool guiWantsText, const std::function<Vector3()>& position,
                             const std::function<void(Vector3)>& setPosition, const std::function<void()>& duplicate);
    // One lane step from x among the lanes at -1.5, 0 and 1.5; from any other x the step first
    // snaps to 0 or to the outer lane.
    static float LaneStep(float x, bool right);
};
