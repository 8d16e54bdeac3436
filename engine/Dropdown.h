#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"

class GameObject;
class Label;

// A choice of one text among options. A press on it (its Button, added when missing) opens the list,
// a child "List" holding one button per option named by the option's text, each ItemHeight pixels
// tall below the control; a press on an option chooses it and closes the list. `captionText` shows the
// chosen option. The value is the option's index, or -1 for none. Main thread.
class Dropdown : public Component {
public:
    static constexpr float ItemHeight = 100.0f;

    // Raised with the new index on every change through SetValue or a choice from the list.
    Signal<int> onValueChanged;
    Ref<Label> captionText;
    // What the caption says while no option is chosen.
    std::string placeholder;

    const std::vector<std::string>& options() const { return optionTexts; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    int value() const { return current; }
    // An index outside -1 .. the last option is refused (logged).
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Writes the chosen option (the placeholder for none) into captionText.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;

protected:
    void Awake() override;

private:
    bool Valid(int index) const;
    GameObject* List();
    void Choose(int index);

    std::vector<std::string> optionTexts;
    int current = -1;
    Ref<GameObject> list;
    std::vector<Ref<GameObject>> items;
};
