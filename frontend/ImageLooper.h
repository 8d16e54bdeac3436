#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

class Image;

// A flip-book: shows its sprites in turn for waitTime real seconds each, over and over while enabled.
class ImageLooper : public Component {
public:
    Image* image = nullptr;  // its own when it has one
    std::vector<std::string> sprites;
    float waitTime = 1.0f;

protected:
    void OnEnable() override;

private:
    Routine Loop();
};
