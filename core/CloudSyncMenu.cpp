/*
 * Asks the player to keep either the cloud save or the local one, and carries out the answer.
 * Create makes the object tree first and attaches the component last; Awake fills the references
 * that are still empty by path and connects the buttons, and Start hides the panel. Show sets a
 * saved flag along with the panel, and either button's handler clears that flag, hides the panel
 * and overwrites the side that was not chosen.
 */
#include "core/CloudSyncMenu.h"

#include <string_view>

#include "core/SaveData.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

CloudSyncMenu* CloudSyncMenu::Create(GameObject* parent) {
    // On a canvas of its own above every screen: the question comes during start-up, before any menu.
    // Layout in pixels of a 1080 x 1920 screen; containers are screen-sized and centred.
    const Vector2 screen{1080.0f, 1920.0f};
    const Vector2 centre{540.0f, 960.0f};
    auto box = [&](const char* name, GameObject* under, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::Create(name, under);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        // Callers give positions measured from the screen's corner, while the anchored position
        // counts from its centre: the cloud button at (300, 800) lands at (-240, -160).
        rt->SetAnchoredPosition(at - centre);
        return go;
    };
    GameObject* root = GameObject::Create("CloudSyncMenu", parent);
    root->AddComponent<RectTransform>()->sizeDelta = screen;
    root->GetTransform().localPosition = {centre.x, centre.y, 0.0f};
    root->AddComponent<Canvas>()->sortingOrder = 1000;
    GameObject* panelObject = box("Panel", root, centre, screen);
    panelObject->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    for (const char* name : {"ChooseCloudButton", "ChooseLocalButton"}) {
        bool cloud = std::string_view(name) == "ChooseCloudButton";
        GameObject* go = box(name, panelObject, {cloud ? 300.0f : 780.0f, 800.0f}, {360.0f, 160.0f});
        go->AddComponent<Image>()->sprite = name;
        go->AddComponent<Button>();
    }
    // Added after the children because Awake looks up the panel and both buttons by path, so they
    // have to exist by then.
    return root->AddComponent<CloudSyncMenu>();
}

void CloudSyncMenu::Awake() {
    if (!instance) instance = this;
    if (!panel) panel = gameObject().FindChild("Panel");
    if (!chooseCloudButton) chooseCloudButton = FindButton("Panel/ChooseCloudButton");
    if (!chooseLocalButton) chooseLocalButton = FindButton("Panel/ChooseLocalButton");
    BindButtons();
}

Ref<Button> CloudSyncMenu::FindButton(const char* path) const {
    GameObject* object = gameObject().FindChild(path);
    return object ? object->GetComponent<Button>() : nullptr;
}

void CloudSyncMenu::BindButtons() {
    // The handlers hold a Ref and not a raw this, so a click that comes after the menu is gone
    // finds null and does nothing.
    Ref<CloudSyncMenu> self(this);
    if (Button* cloud = chooseCloudButton.Get()) {
        cloud->onClick.Connect([self] {
            if (CloudSyncMenu* menu = self.Get()) menu->ChooseCloud();
        });
    }
    if (Button* local = chooseLocalButton.Get()) {
        local->onClick.Connect([self] {
            if (CloudSyncMenu* menu = self.Get()) menu->ChooseLocal();
        });
    }
}

void CloudSyncMenu::Start() {
    if (GameObject* p = panel.Get()) {
        p->SetActive(false);
        p->GetTransform().localScale = Vector3::one();
    }
}

void CloudSyncMenu::OnDestroy() {
    // Only the registered menu empties the slot; destroying a second one leaves the first
    // registered.
    if (instance == this) instance.Reset();
}

void CloudSyncMenu::Show() {
    SaveData::SetOpenedButDidntChoose(true);
    if (GameObject* p = panel.Get()) p->SetActive(true);
}

bool CloudSyncMenu::IsShowing() const {
    GameObject* p = panel.Get();
    return p && p->activeInHierarchy();
}

void CloudSyncMenu::ChooseCloud() {
    SaveData::SetOpenedButDidntChoose(false);
    if (GameObject* p = panel.Get()) p->SetActive(false);
    SaveData::OverwriteLocalWithCloud();
}

void CloudSyncMenu::ChooseLocal() {
    SaveData::SetOpenedButDidntChoose(false);
    if (GameObject* p = panel.Get()) p->SetActive(false);
    SaveData::OverwriteCloudWithLocal();
}
