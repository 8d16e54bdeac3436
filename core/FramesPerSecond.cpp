#include "core/FramesPerSecond.h"

#include <charconv>
#include <cmath>

#include "core/TempData.h"
#include "engine/Time.h"

namespace {
// One decimal, halves away from zero.
float RoundOne(float value) { return std::round(value * 10.0f) / 10.0f; }

// The shortest text that reads back as the value ("60", "59.9"), independent of the C locale.
std::string Text(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}
}  // namespace

void FramesPerSecond::Start() {
    ResetOnClick();
    TempData::isInvincible = false;
    toggleGodModeButtonText.text = "Toggle God On";
}

Color FramesPerSecond::GetColour(float rate) const {
    if (rate >= 45.0f) return goodFPSColour;
    if (rate > 30.0f) return averageFPSColour;
    return poorFPSColour;
}

FramesPerSecond::Label& FramesPerSecond::SplitLabel(int index) {
    Label* splits[] = {&minutesSplitOneText, &minutesSplitTwoText, &minutesSplitThreeText, &minutesSplitFourText,
                       &minutesSplitFiveText};
    return *splits[index];
}

void FramesPerSecond::ResetOnClick() {
    lastIntervalSeconds = Time::realtimeSinceStartup();
    lastIntervalMinutes = lastIntervalSeconds;
    framesCountedSeconds = 0;
    framesCountedMinutes = 0;
    minuteSplitIndex = 0;
    totalSplitsFPS = 0.0f;
    highestFPS = 0.0f;
    lowestFPS = 1000000.0f;
    for (Label* label : {&currentText, &lowestText, &highestText, &averageSecondsText, &averageMinutesText,
                         &minutesSplitOneText, &minutesSplitTwoText, &minutesSplitThreeText, &minutesSplitFourText,
                         &minutesSplitFiveText, &averageMinutesSplitsText}) {
        label->color = Color::white();
    }
    currentText.text = "FPS (CUR): --";
    lowestText.text = "FPS (LOW): --";
    highestText.text = "FPS (HIGH): --";
    averageSecondsText.text = "FPS (AVG " + Text(secAvgInterval) + "SEC): --";
    averageMinutesText.text = "FPS (AVG " + Text(minAvgIntervalInSecs / 60.0f) + "MIN): --";
    for (int i = 0; i < 5; ++i) SplitLabel(i).text = "FPS (SPLIT" + std::to_string(i + 1) + "): --";
    averageMinutesSplitsText.text = "FPS (AVG 5MINS): --";
}

void FramesPerSecond::ToggleGodMode() {
    TempData::isInvincible = !TempData::isInvincible;
    toggleGodModeButtonText.text = std::string("Toggle God ") + (TempData::isInvincible ? "Off" : "On");
}

void FramesPerSecond::UpdateCurrentText() {
    currentFPS = RoundOne(1.0f / deltaTime);
    if (dontUpdateTextEveryFrame <= 0) {
        currentText = {"FPS (CUR): " + Text(currentFPS), GetColour(currentFPS)};
        dontUpdateTextEveryFrame = 5;
    } else {
        --dontUpdateTextEveryFrame;
    }
    if (currentFPS > highestFPS) {
        highestFPS = currentFPS;
        highestText = {"FPS (HIGH): " + Text(highestFPS), GetColour(highestFPS)};
    }
    if (currentFPS < lowestFPS) {
        lowestFPS = currentFPS;
        lowestText = {"FPS (LOW): " + Text(lowestFPS), GetColour(lowestFPS)};
    }
}

void FramesPerSecond::Update() {
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (deltaTime <= 0.0f) return;  // no frame time yet: no rate to show
    UpdateCurrentText();

    ++framesCountedSeconds;
    ++framesCountedMinutes;
    timeNow = Time::realtimeSinceStartup();
    runSpeedText.text = "Run Speed: " + Text(TempData::playerRunSpeed);

    if (lastIntervalSeconds + secAvgInterval < timeNow) {
        avgSeconds = static_cast<float>(framesCountedSeconds / (timeNow - lastIntervalSeconds));
        framesCountedSeconds = 0;
        lastIntervalSeconds = timeNow;
        averageSecondsText = {"(AVG " + Text(secAvgInterval) + "sec): " + Text(RoundOne(avgSeconds)),
                              GetColour(avgSeconds)};
    }

    if (timeNow > lastIntervalMinutes + minAvgIntervalInSecs) {
        avgMinutes = static_cast<float>(framesCountedMinutes / (timeNow - lastIntervalMinutes));
        framesCountedMinutes = 0;
        lastIntervalMinutes = timeNow;
        roundedMinuteFPS = RoundOne(avgMinutes);
        averageMinutesText = {"FPS (AVG LAST 1MIN): " + Text(roundedMinuteFPS), GetColour(roundedMinuteFPS)};
        totalSplitsFPS += avgMinutes;
        SplitLabel(minuteSplitIndex) = {"FPS (SPLIT" + std::to_string(minuteSplitIndex + 1) + "): " +
                                            Text(roundedMinuteFPS),
                                        GetColour(roundedMinuteFPS)};
        ++minuteSplitIndex;
        if (minuteSplitIndex >= 5) {
            float mean = RoundOne(totalSplitsFPS / 5.0f);
            averageMinutesSplitsText = {"FPS (AVG 5MINS): " + Text(mean), GetColour(mean)};
            minuteSplitIndex = 0;
            totalSplitsFPS = 0.0f;
        }
    }
}
