#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

class GameObject;
class Label;

// "Continue in 3..." counting down in real seconds (unaffected by the time scale) each time it is
// enabled; when the count ends it shows its object and keeps the last text.
class CountDownText : public Component {
public:
    Label* countDownText = nullptr;
    int countDownStart = 3;
    GameObject* showObject = nullptr;

protected:
    void OnEnable() override;

private:
    Routine Count();
    void Write(int count);
};
