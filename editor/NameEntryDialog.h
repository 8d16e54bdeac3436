#pragma once
#include <string>

#include "editor/BaseWindow.h"

namespace RovOziv {

// A dialog that asks for a new record's name, checks it against the level's names on every edit and
// creates the record on Create. The kinds of record say what is proposed, what is taken and what is made.
class NameEntryDialog : public BaseWindow {
public:
    // Proposes a name; runs no check (the last one's result stays).
    void Open() override;
    void OnDrawWindow(ImmediateGui& gui, int index) override;
    // Sets problem from the name; true when the name may be used.
    bool Check(const std::string& name);

    std::string newSegmentName;
    bool isConflicting = false;
    // The refusal shown under the box ("Name already in use.", "Name is empty.", ...).
    std::string problem;

protected:
    explicit NameEntryDialog(const char* title);
    virtual std::string ProposedName() const = 0;
    virtual bool NameTaken(const std::string& name) const = 0;
    virtual void Create(const std::string& name) = 0;
};

}  // namespace RovOziv
