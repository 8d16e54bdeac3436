#pragma once
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "services/KVMsgBox.h"

// A yes/no/ok box with its panel, text and three buttons, hidden until it is asked to show.
inline KVMsgBox* MakeTestMessageBox() {
    GameObject* go = GameObject::Create("KVMsgBox");
    auto* box = go->AddComponent<KVMsgBox>();
    GameObject* panel = GameObject::Create("Panel", go);
    box->panelParent = panel;
    box->scaleParent = GameObject::Create("Box", panel);
    box->mainTextLabel = GameObject::Create("Text", panel)->AddComponent<Label>();
    box->buttonYes = GameObject::Create("Yes", panel)->AddComponent<Button>();
    box->buttonNo = GameObject::Create("No", panel)->AddComponent<Button>();
    box->buttonOk = GameObject::Create("Ok", panel)->AddComponent<Button>();
    panel->SetActive(false);
    return box;
}
