#pragma once
#include <string>

#include "engine/Component.h"

class Image;
class Label;

// One accuracy row's icon and how many notes got it.
class AccuracyCountUI : public Component {
public:
    Image* m_AccuracyImage = nullptr;
    Label* m_CountTmp = nullptr;

    void SetAccuracyCount(const std::string& icon, int count);
};
