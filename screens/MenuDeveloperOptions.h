#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "frontend/IMenu.h"
#include "screens/DeveloperOptionsPage.h"
#include "screens/GameplayOption.h"
#include "screens/GeneralOptions.h"
#include "screens/TokenOptions.h"

class Button;
class Dropdown;
class GameObject;

// The developer panel: pages of test controls chosen with a dropdown. It exists in every build but
// binds nothing and never shows unless this is an in-house development build. It lays itself over the
// current screen by switching its panel on and off; it is not pushed on the menu stack. Main thread.
class MenuDeveloperOptions : public IMenu {
public:
    using Options = DeveloperOptionsPage;
    static inline Ref<MenuDeveloperOptions> Instance;

    MenuDeveloperOptions() { Instance = this; }
    ~MenuDeveloperOptions() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    // The page shown; -1 for none.
    int currentOptionIndex = -1;
    std::vector<Ref<GameObject>> options;
    Ref<Dropdown> optionSelect;
    Ref<Button> closeButton;
    GeneralOptions general;
    GameplayOption gameplay;
    TokenOptions tokens;

    void Show() override;
    void Hide() override;
    void ChangeOptionFromDropdown(int index);
    std::vector<std::string> GetOptionNames() const;
    void SetDropdownOption();

protected:
    // In in-house builds: binds the pages, the close button and the dropdown.
    void Start() override;
};
