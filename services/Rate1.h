#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TestResets.h"

class Button;
class GameObject;

// The rating prompt's panel (the run-end screen opens it once); the back key does nothing while it is
// up. Five stars send the player to the store's page, one to four only report the choice. Main thread.
class Rate1 : public Component {
public:
    static inline Ref<Rate1> Instance;
    // Whether the panel shows; read by the menu manager's back key.
    static inline bool active = false;
    static bool IsActive() { return active; }

    Rate1() { Instance = this; }
    ~Rate1() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    Ref<GameObject> panel;
    Ref<Button> Stars5Btn;
    Ref<Button> Stars14Btn;

    void Show();
    void Hide();
    void Stars5Click();
    void Stars14Click();

protected:
    // Wires the buttons the scene set.
    void Start() override;
    // A prompt hidden with its screen, or gone with its scene, while it shows no longer holds the back
    // key; shown again with its screen, it holds it again.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool shown = false;
};
HOPLARK_TEST_RESET(Services, Rate1, [] { Rate1::active = false; });
