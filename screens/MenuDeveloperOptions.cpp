/*
 * Runs a panel of option pages picked from a dropdown. In an in-house build Start initialises the
 * three pages, fills the dropdown with the page names and then sets it to currentOptionIndex; from
 * then on a change of the dropdown swaps the active page. Show repeats the build test, so the
 * panel stays off elsewhere.
 */
#include "screens/MenuDeveloperOptions.h"

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "services/KVNativeUtilsManager.h"

void MenuDeveloperOptions::Start() {
    if (!KVNativeUtilsManager::IsInHouseDevBuild()) return;
    for (Options* page : std::initializer_list<Options*>{&general, &gameplay, &tokens}) page->Init(*this);
    if (Button* close = closeButton.Get()) close->onClick.Connect([this] { Hide(); });
    SetDropdownOption();
    if (Dropdown* dropdown = optionSelect.Get()) {
        dropdown->onValueChanged.Connect([this](int index) { ChangeOptionFromDropdown(index); });
        // Set without notifying, so placing the first value does not run ChangeOptionFromDropdown.
        dropdown->SetValueWithoutNotify(currentOptionIndex);
        dropdown->RefreshShownValue();
    }
}

void MenuDeveloperOptions::Show() {
    if (!KVNativeUtilsManager::IsInHouseDevBuild()) return;
    if (GameObject* panel = Panel.Get()) panel->SetActive(true);
}

void MenuDeveloperOptions::Hide() {
    if (GameObject* panel = Panel.Get()) panel->SetActive(false);
}

void MenuDeveloperOptions::ChangeOptionFromDropdown(int index) {
    if (index == currentOptionIndex) return;
    // Gives null for an index outside the list or an empty reference. Going from -1 to 2 therefore
    // hides nothing and shows page 2.
    auto page = [this](int i) -> GameObject* {
        return i >= 0 && static_cast<std::size_t>(i) < options.size() ? options[static_cast<std::size_t>(i)].Get() : nullptr;
    };
    if (GameObject* shown = page(currentOptionIndex)) shown->SetActive(false);
    if (GameObject* chosen = page(index)) chosen->SetActive(true);
    currentOptionIndex = index;
}

std::vector<std::string> MenuDeveloperOptions::GetOptionNames() const {
    std::vector<std::string> names;
    for (const Ref<GameObject>& page : options) {
        if (const GameObject* go = page.Get()) names.push_back(go->GetName());
    }
    return names;
}

void MenuDeveloperOptions::SetDropdownOption() {
    Dropdown* dropdown = optionSelect.Get();
    if (!dropdown) return;
    dropdown->ClearOptions();
    dropdown->AddOptions(GetOptionNames());
}
