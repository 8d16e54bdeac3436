#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

class Image;
class Slider;
namespace Scoring {
struct ScoreRank;
}

// Shows a score percentage (0 to 100) on a slider, tints its fill along a two-colour gradient and
// shows the rank's icon. The fill and the rank image are optional.
class RankSlider : public Component {
public:
    Slider* m_Slider = nullptr;
    Image* m_RankImage = nullptr;
    Image* m_SliderFill = nullptr;
    Color m_GradientLow = Color(0.9f, 0.3f, 0.2f, 1.0f);  // at 0 %
    Color m_GradientHigh = Color(0.3f, 0.9f, 0.3f, 1.0f);  // at 100 %

    void SetRank(float percentage, const Scoring::ScoreRank* rank);
};
