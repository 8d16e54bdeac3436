#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

class GameObject;
class Label;

// Each time it is enabled: hides its text, waits 1.8 real seconds, shows its canvas and fades the text
// in over 1 second of the run-time frame clock. Disabling it hides the canvas at once.
class WaitToShowCanvas : public Component {
public:
    GameObject* canvas = nullptr;
    Label* txt = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Show();
};
