/*
 * Passes the percentage to the slider, blends the fill colour from it and shows or hides the rank
 * image.
 */
#include "minigames/rhythm/RankSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Image.h"
#include "engine/Slider.h"
#include "minigames/rhythm/ScoreRank.h"

void RankSlider::SetRank(float percentage, const Scoring::ScoreRank* rank) {
    if (m_Slider) m_Slider->SetValue(percentage);
    if (m_Slider && m_SliderFill) {
        // Limits the blend to the two colours; a NaN or infinite percentage takes the low one.
        // With the defaults, 75 gives t = 0.75 and red 0.9 - 0.6 * 0.75 = 0.45.
        const float t = std::isfinite(percentage) ? std::clamp(percentage / 100.0f, 0.0f, 1.0f) : 0.0f;
        m_SliderFill->color = Color(m_GradientLow.r + (m_GradientHigh.r - m_GradientLow.r) * t,
                                    m_GradientLow.g + (m_GradientHigh.g - m_GradientLow.g) * t,
                                    m_GradientLow.b + (m_GradientHigh.b - m_GradientLow.b) * t,
                                    m_GradientLow.a + (m_GradientHigh.a - m_GradientLow.a) * t);
    }
    if (m_RankImage) {
        m_RankImage->sprite = rank ? rank->icon : std::string();
        m_RankImage->SetEnabled(rank != nullptr);
    }
}
