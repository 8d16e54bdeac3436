#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

class ImmediateGui;
class Transform;
class RECoinSetData;
class RECoinCurveData;

// Everything the editor shows in its workspace and hierarchy: a plain class (not a component),
// whose virtual slots the controller calls. Each base version does the least: draws nothing,
// owns no meshes. The segment and tile objects, and the objects on a tile, supply their own.
// Objects in the workspace are held by shared pointers, so that click targets and queued GUI
// operations can hold them weakly. Main thread.
class REBaseInstance : public std::enable_shared_from_this<REBaseInstance> {
public:
    REBaseInstance() = default;
    REBaseInstance(const REBaseInstance&) = default;
    REBaseInstance& operator=(const REBaseInstance&) = default;
    // Leaves the controller's selection, so that it never holds a dropped object.
    virtual ~REBaseInstance();

    // The hierarchy row shows its children.
    bool expanded = false;
    // In the controller's selection.
    bool selected = false;
    // Triangles of the meshes this object itself put into the scene.
    int polyCount = 0;
    Vector2 InspectorScrollVector;

    // The GUI passes draw into `gui` (the window's or the recording one); `level` indents.
    // This object's row, then its children's rows when expanded.
    virtual void DrawGUIInHierarchy(ImmediateGui& gui, int level) {
        (void)gui;
        (void)level;
    }
    virtual void DrawExpandedGUI(ImmediateGui& gui, int level) {
        (void)gui;
        (void)level;
    }
    // True when `pointer` (GUI units) is inside the inspector's body.
    virtual bool DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) {
        (void)gui;
        (void)pointer;
        return false;
    }
    virtual void OnScreenSizeChanged() {}
    // The title bar: the title and "_", which deselects this object (queued).
    void DrawInspectorHeader(ImmediateGui& gui, const std::string& inspectorName);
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
    // Leaves the record's subscriber list: the owner is dropping this object (its record is
    // being removed). Objects over a record supply it; the base has no record.
    virtual void LeaveRecord() {}
    // Calls `visit` on each child object in hierarchy order (the script hooks walk the tree).
    virtual void ForEachChild(const std::function<void(REBaseInstance&)>& visit) { (void)visit; }

    // The row every class draws: indented by level, the "+"/"-" expand button when
    // `expandable`, the label (selected style while selected); a press on the label calls
    // `onClicked` (OnClickedInHeirarchy when empty) once per mouse button. Row ids are the
    // label in the current id scope; an expanded object draws its children inside the scope of
    // its label.
    void DrawHierarchyRow(ImmediateGui& gui, int level, bool expandable, const std::function<void()>& onClicked = {});
    // An inspector: the header, then the body area (GUI units of the 1280 x 800 reference
    // screen) in which the fields are drawn; EndInspector closes it and says whether `pointer`
    // is inside the body.
    void BeginInspector(ImmediateGui& gui, const std::string& title);
    static bool EndInspector(ImmediateGui& gui, Vector2 pointer);
    static Rect InspectorHeaderRect();
    static Rect InspectorBodyRect();
    // Appends `operation` to the controller's pending GUI operations, holding this object
    // weakly when it is shared: an object dropped before the next frame is left alone.
    void Later(std::function<void(REBaseInstance&)> operation);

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
