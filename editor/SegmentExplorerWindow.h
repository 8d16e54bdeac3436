#pragma once
#include <memory>
#include <string>
#include <vector>

#include "editor/BaseWindow.h"

class RESegmentInstance;

namespace RovOziv {

// Every segment of the level, searched by the start of its hierarchy name in any case: into the
// workspace, marked for test play (one at a time or all at once) or deleted. The list is the
// controller's own, so it stays live; data changes are queued for the controller's next frame.
class SegmentExplorerWindow : public BaseWindow {
public:
    using List = std::vector<std::shared_ptr<RESegmentInstance>>;

    SegmentExplorerWindow();
    void Open() override;
    void OnRequiresRefresh() override;
    void OnDrawWindow(ImmediateGui& gui, int index) override;
    // The segments whose hierarchy name starts with `term`, any case, in list order.
    static List Search(const List& segments, const std::string& term);
    void OnDeleteResponse(const std::string& name, bool isTile);
    // What the list shows now.
    const List& Shown() const;

    std::string searchTerm;
    List searchList;
    const List* cachedMasterSegments = nullptr;
    std::shared_ptr<RESegmentInstance> selectedSegment;
    bool toggleOn = true;
};

}  // namespace RovOziv
