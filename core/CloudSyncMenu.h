#pragma once
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// The dialog that asks, on the first connection of a device that has played before, whether to keep
// the cloud saved game or this device's data. A component of the persistent scene, so it exists during
// start-up. Its object holds "Panel" with the buttons "Panel/ChooseCloudButton" and
// "Panel/ChooseLocalButton". Main thread.
class CloudSyncMenu : public Component {
public:
    static inline Ref<CloudSyncMenu> instance;

    Ref<GameObject> panel;
    Ref<Button> chooseCloudButton;
    Ref<Button> chooseLocalButton;

    // Builds the dialog's objects under the parent (null: a root of the active scene).
    static CloudSyncMenu* Create(GameObject* parent = nullptr);

    // Marks the question as open (it comes back at the next launch until answered) and shows the panel.
    void Show();
    bool IsShowing() const;

    // The two buttons' handlers.
    void ChooseCloud();
    void ChooseLocal();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BindButtons();
    Ref<Button> FindButton(const char* path) const;
};
