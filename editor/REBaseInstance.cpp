#include "editor/REBaseInstance.h"

#include "editor/REMain.h"

void REBaseInstance::OnClickedInHeirarchy() {
    REMain* main = REMain::Instance.Get();
    if (!main) return;
    main->PendingGUIOperations.push_back([this] {
        if (REMain* m = REMain::Instance.Get()) m->SetSelectedHeirarchyObject(this);
    });
}

bool REBaseInstance::IsSelectedInHierarchy() const {
    REMain* main = REMain::Instance.Get();
    return main && main->IsObjectSelected(this);
}
