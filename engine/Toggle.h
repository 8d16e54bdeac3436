#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"

class GameObject;

// An on/off switch pressed like a button: the Button on its object (added when missing) flips it.
// `graphic`, the check mark, is active exactly while the switch is on. Main thread.
class Toggle : public Component {
public:
    // Raised with the new state on every change through SetIsOn or a press.
    Signal<bool> onValueChanged;
    Ref<GameObject> graphic;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

protected:
    void Awake() override;

private:
    void ShowGraphic() const;
    bool on = false;
};
