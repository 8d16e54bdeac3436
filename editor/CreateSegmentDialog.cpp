/*
 * Proposes, checks and creates segment names through the controller. With three segments the
 * proposal is "New Segment 3"; without a controller it ends in 0, no name counts as taken and
 * Create does nothing.
 */
#include "editor/CreateSegmentDialog.h"

#include "editor/REMain.h"

namespace RovOziv {

std::string CreateSegmentDialog::ProposedName() const {
    REMain* main = REMain::Instance.Get();
    return "New Segment " + std::to_string(main ? main->masterSegments.size() : 0);
}

bool CreateSegmentDialog::NameTaken(const std::string& name) const {
    REMain* main = REMain::Instance.Get();
    return main && main->GetSegmentByName(name) != nullptr;
}

void CreateSegmentDialog::Create(const std::string& name) {
    if (REMain* main = REMain::Instance.Get()) main->CreateNewSegmentInWorkspace(name);
}

}  // namespace RovOziv
