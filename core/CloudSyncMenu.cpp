#include "core/CloudSyncMenu.h"

#include "core/SaveData.h"
#include "engine/Transform.h"

CloudSyncMenu* CloudSyncMenu::Create(GameObject* parent) {
    GameObject* root = GameObject::Create("CloudSyncMenu", parent);
    GameObject* panelObject = GameObject::Create("Panel", root);
    GameObject::Create("ChooseCloudButton", panelObject)->AddComponent<Button>();
    GameObject::Create("ChooseLocalButton", panelObject)->AddComponent<Button>();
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
