#pragma once
#include <string>

#include "editor/NameEntryDialog.h"

namespace RovOziv {

// Name entry for a new segment, checked against the segments of the level; the segment goes into the
// workspace.
class CreateSegmentDialog : public NameEntryDialog {
public:
    CreateSegmentDialog() : NameEntryDialog("Create Segment") {}

protected:
    // "New Segment N", N the number of segments.
    std::string ProposedName() const override;
    bool NameTaken(const std::string& name) const override;
    void Create(const std::string& name) override;
};

}  // namespace RovOziv
