#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"

class Button;
class GameObject;
class Label;

// Developer overlay of frame rates: current, lowest and highest since the last reset, a one-second
// average, one-minute averages in five splits with their mean, the run speed and a god-mode toggle.
// Only the development build places it in a scene. Times are real seconds since start-up.
class FramesPerSecond : public Component {
public:
    // Scene references, set by the scene builder.
    Ref<Label> currentText, lowestText, highestText, averageSecondsText, averageMinutesText;
    Ref<Label> minutesSplitOneText, minutesSplitTwoText, minutesSplitThreeText, minutesSplitFourText,
        minutesSplitFiveText;
    Ref<Label> averageMinutesSplitsText, runSpeedText, toggleGodModeButtonText;
    Ref<Button> resetButton, toggleGodModeButton;
    Color goodFPSColour = Color::green();
    Color averageFPSColour = Color::yellow();
    Color poorFPSColour = Color::red();

    float secAvgInterval = 1.0f;
    float minAvgIntervalInSecs = 60.0f;

    // Builds the overlay with its labels and buttons under the parent.
    static FramesPerSecond* Create(GameObject* parent);

    // The reset button's and the god-mode button's actions.
    void ResetOnClick();
    void ToggleGodMode();

    Color GetColour(float rate) const;
    float CurrentFPS() const { return currentFPS; }
    float LowestFPS() const { return lowestFPS; }
    float HighestFPS() const { return highestFPS; }

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateCurrentText();
    Ref<Label>& SplitLabel(int index);
    // Writes the label, in the rate's colour when given.
    static void Write(const Ref<Label>& label, const std::string& text);
    void Write(const Ref<Label>& label, const std::string& text, float rate) const;

    float deltaTime = 0.0f;
    int framesCountedSeconds = 0;
    int framesCountedMinutes = 0;
    double lastIntervalSeconds = 0.0;
    double lastIntervalMinutes = 0.0;
    float timeNow = 0.0f;
    float avgSeconds = 0.0f;
    float avgMinutes = 0.0f;
    float currentFPS = 0.0f;
    float highestFPS = 0.0f;
    float lowestFPS = 1000000.0f;
    int dontUpdateTextEveryFrame = 0;
    int minuteSplitIndex = 0;
    float totalSplitsFPS = 0.0f;
    float roundedMinuteFPS = 0.0f;
};
