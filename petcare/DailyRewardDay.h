#pragma once
#include <string>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"

// One cell of the house's seven-day reward calendar: scene data plus the drawing of its state.
// Main thread.
class DailyRewardDay {
public:
    // The localisation key of today's label.
    static constexpr const char* TodayKey = "TimeToday";
    static constexpr float TakenAlpha = 0.4f;

    Ref<CanvasGroup> alphaControl;
    Ref<GameObject> rewardHolder;
    Ref<GameObject> acceptedTick;
    Ref<Image> blueRewardBackground;
    std::string burstSprite;
    Ref<Label> dayText;
    int day = 0;
    int rewardAmount = 0;

    // Draws the cell against the day to be taken next: days before it as taken, its own as today;
    // later days are left as the scene made them.
    void OnStart(int currentDay);
};
