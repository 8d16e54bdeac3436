#pragma once
#include <string>

#include "editor/BaseWindow.h"

class RESegmentInstance;

namespace RovOziv {

// Name entry for a new segment, with the check against the segments of the level on every edit.
class CreateSegmentDialog : public BaseWindow {
public:
    CreateSegmentDialog();

    // Proposes "New Segment N", N the number of segments; runs no check (the last one's result stays).
    void Open() override;
    void OnDrawWindow(ImmediateGui& gui, int index) override;
    // Sets problem from the name; true when the name may be used.
    bool Check(const std::string& name);
    std::string newSegmentName;
    bool isConflicting = false;
    // The refusal shown under the box ("Name already in use.", "Name is empty.", ...).
    std::string problem;
};

}  // namespace RovOziv
