#pragma once
#include "engine/Component.h"

// A low-pass filter on the audio output of its object; it acts while the component is enabled.
// Headless nothing is filtered: the desktop front end reads the switch and the cut-off.
class AudioLowPassFilter : public Component {
public:
    float cutoffFrequency = 5000.0f;  // hertz
};
