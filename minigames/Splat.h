#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Vector3.h"

// A paint splat of the fruit display: shown where a fruit was cut, it fades over 3 to 6 s of the
// game's frame time (TempData::deltaTime). Main thread.
class Splat : public Component {
public:
    Ref<Image> splatImg;
    Color color = Color::white();
    bool ready = true;
    float fadeTime = 0.0f;
    float elapsed = 0.0f;

    void ActivateSplat(Color colour, Vector3 position);
    // One fade step of `seconds`; Update passes the frame time.
    void Fade(float seconds);

protected:
    void Update() override;
};
