/*
 * Fills one accuracy row, skipping an image or label that is not set.
 */
#include "minigames/rhythm/AccuracyCountUI.h"

#include "engine/Image.h"
#include "engine/Label.h"

void AccuracyCountUI::SetAccuracyCount(const std::string& icon, int count) {
    if (m_AccuracyImage) m_AccuracyImage->sprite = icon;
    if (m_CountTmp) m_CountTmp->text = std::to_string(count);
}
