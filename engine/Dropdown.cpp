/*
 * Runs a choice list built from ordinary game objects. A press on the control toggles a child
 * list, and a press on an item goes through Choose to SetValue, which stores the index, rewrites
 * the caption and then raises the signal. The list object and its item buttons are made on first
 * need and kept as references, so later openings rename and show them again. An item's place in
 * `items` is the option index it chooses, so the two must stay in step.
 */
#include "engine/Dropdown.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace {
GameObject* Box(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(offset);
    return go;
}

// The control's own size gives the list its width; without a RectTransform, 400 by ItemHeight
// stands in.
Vector2 SizeOf(const GameObject& go) {
    const auto* rect = go.GetComponent<RectTransform>();
    return rect ? rect->sizeDelta : Vector2{400.0f, Dropdown::ItemHeight};
}
}  // namespace

void Dropdown::Awake() { gameObject().GetOrAddComponent<Button>()->onClick.Connect([this] { IsExpanded() ? Hide() : Show(); }); }

// -1 is valid and means no choice; with three options the accepted range is -1 to 2.
bool Dropdown::Valid(int index) const { return index >= -1 && index < static_cast<int>(optionTexts.size()); }

void Dropdown::ClearOptions() {
    optionTexts.clear();
    current = -1;
    Hide();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) { optionTexts.insert(optionTexts.end(), texts.begin(), texts.end()); }

void Dropdown::SetValue(int index) {
    if (!Valid(index)) {
        Log::Warning("Dropdown: option " + std::to_string(index) + " refused on " + gameObject().GetName());
        return;
    }
    // Choosing the current option again raises nothing.
    if (index == current) return;
    SetValueWithoutNotify(index);
    onValueChanged.Raise(current);
}

void Dropdown::SetValueWithoutNotify(int index) {
    if (!Valid(index)) return;
    current = index;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Label* caption = captionText.Get()) caption->text = current >= 0 ? optionTexts[static_cast<std::size_t>(current)] : placeholder;
}

GameObject* Dropdown::List() {
    if (GameObject* existing = list.Get()) return existing;
    GameObject* made = Box("List", &gameObject(), {0.0f, 0.0f}, SizeOf(gameObject()));
    // Inactive from the start, so IsExpanded stays false until Show has filled the list.
    made->SetActive(false);
    list = made;
    return made;
}

// The list is rebuilt from the options at each opening; items beyond them stay hidden for reuse.
void Dropdown::Show() {
    GameObject* holder = List();
    const Vector2 size = SizeOf(gameObject());
    for (std::size_t i = 0; i < optionTexts.size(); ++i) {
        if (i == items.size()) {
            // Offsets count down from the control: item 0 sits at -100, item 2 at -300.
            const float below = -(static_cast<float>(i) + 1.0f) * ItemHeight;
            GameObject* item = Box(optionTexts[i], holder, {0.0f, below}, {size.x, ItemHeight});
            item->AddComponent<Image>()->color = Color(0.15f, 0.15f, 0.15f, 0.95f);
            // Captured by value because the button outlives this loop; a reused item keeps its
            // index while its text changes.
            const int index = static_cast<int>(i);
            item->AddComponent<Button>()->onClick.Connect([this, index] { Choose(index); });
            Box("Text", item, {0.0f, 0.0f}, {size.x, ItemHeight})->AddComponent<Label>();
            items.emplace_back(item);
        }
        GameObject* item = items[i].Get();
        if (!item) continue;
        item->SetName(optionTexts[i]);
        if (GameObject* text = item->FindChild("Text")) text->GetComponent<Label>()->text = optionTexts[i];
        item->SetActive(true);
    }
    for (std::size_t i = optionTexts.size(); i < items.size(); ++i) {
        if (GameObject* item = items[i].Get()) item->SetActive(false);
    }
    holder->SetActive(true);
}

void Dropdown::Hide() {
    if (GameObject* holder = list.Get()) holder->SetActive(false);
}

bool Dropdown::IsExpanded() const {
    const GameObject* holder = list.Get();
    return holder && holder->activeSelf();
}

void Dropdown::Choose(int index) {
    // Closed first, so listeners of onValueChanged already see the list collapsed.
    Hide();
    SetValue(index);
}
