/*
 * Plays the share chooser: Current creates the component on first use, StartChooser records the
 * request and drops the focus, and Update counts frames down to restore it.
 */
#include "platform/LocalShareSheet.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "platform/DeviceProfile.h"

LocalShareSheet& LocalShareSheet::Current() {
    if (LocalShareSheet* existing = instance.Get()) return *existing;
    GameObject* object = SceneManager::PersistentScene()->CreateGameObject("ShareSheet");
    LocalShareSheet* sheet = object->AddComponent<LocalShareSheet>();
    instance = sheet;
    return *sheet;
}

bool LocalShareSheet::StartChooser(ShareIntent intent) {
    if (DeviceProfile::ShareFails()) return false;
    requests.push_back(std::move(intent));
    // A request made while the focus is away restarts the count.
    framesToReturn = ReturnFrames;
    Device::SetFocus(false);
    return true;
}

void LocalShareSheet::Update() {
    if (framesToReturn <= 0) return;
    if (--framesToReturn == 0) Device::SetFocus(true);
}
