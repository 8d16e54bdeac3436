/*
 * Measures frame rates in real time and writes them to a set of labels. Create builds the objects
 * and stores their references, Start resets the counters and connects the buttons, and Update
 * smooths the frame time and feeds three views: the smoothed rate with its extremes, a short
 * average and a minute average. Both averages count frames since their own interval mark and
 * divide by the real time elapsed. Five minute averages fill the splits, then their mean is shown
 * and the cycle starts again.
 */
#include "core/FramesPerSecond.h"

#include <charconv>
#include <cmath>

#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

FramesPerSecond* FramesPerSecond::Create(GameObject* parent) {
    GameObject* root = GameObject::Create("FramesPerSecond", parent);
    root->AddComponent<RectTransform>();
    auto* fps = root->AddComponent<FramesPerSecond>();
    auto label = [&](const char* name) {
        GameObject* go = GameObject::Create(name, root);
        go->AddComponent<RectTransform>();
        return go->AddComponent<Label>();
    };
    auto button = [&](const char* name, Ref<Label>& text) {
        GameObject* go = GameObject::Create(name, root);
        go->AddComponent<RectTransform>();
        go->AddComponent<Image>();
        GameObject* caption = GameObject::Create("Text", go);
        caption->AddComponent<RectTransform>();
        text = caption->AddComponent<Label>();
        return go->AddComponent<Button>();
    };
    fps->currentText = label("Current");
    fps->lowestText = label("Lowest");
    fps->highestText = label("Highest");
    fps->averageSecondsText = label("AverageSeconds");
    fps->averageMinutesText = label("AverageMinutes");
    fps->minutesSplitOneText = label("SplitOne");
    fps->minutesSplitTwoText = label("SplitTwo");
    fps->minutesSplitThreeText = label("SplitThree");
    fps->minutesSplitFourText = label("SplitFour");
    fps->minutesSplitFiveText = label("SplitFive");
    fps->averageMinutesSplitsText = label("AverageSplits");
    fps->runSpeedText = label("RunSpeed");
    Ref<Label> resetText;
    fps->resetButton = button("ResetButton", resetText);
    resetText->text = "Reset";
    fps->toggleGodModeButton = button("GodModeButton", fps->toggleGodModeButtonText);
    return fps;
}

namespace {
// One decimal, halves away from zero.
float RoundOne(float value) { return std::round(value * 10.0f) / 10.0f; }

// The shortest text that reads back as the value ("60", "59.9"), independent of the C locale.
std::string Text(float value) {
    // The shortest form of a float fits easily in 32 characters, so the question mark is only a
    // fallback.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}
}  // namespace

void FramesPerSecond::Start() {
    ResetOnClick();
    if (resetButton) resetButton->onClick.Connect([self = Ref<FramesPerSecond>(this)] {
        if (self) self->ResetOnClick();
    });
    // God mode is switched off here so that the state agrees with the caption, which names what
    // the next click will do.
    TempData::isInvincible = false;
    Write(toggleGodModeButtonText, "Toggle God On");
    if (toggleGodModeButton) toggleGodModeButton->onClick.Connect([self = Ref<FramesPerSecond>(this)] {
        if (self) self->ToggleGodMode();
    });
}

void FramesPerSecond::Write(const Ref<Label>& label, const std::string& text) {
    if (label) label->text = text;
}

void FramesPerSecond::Write(const Ref<Label>& label, const std::string& text, float rate) const {
    if (!label) return;
    label->text = text;
    label->color = GetColour(rate);
}

Color FramesPerSecond::GetColour(float rate) const {
    // Exactly 45 is good and exactly 30 is already poor; the average band lies strictly between
    // them.
    if (rate >= 45.0f) return goodFPSColour;
    if (rate > 30.0f) return averageFPSColour;
    return poorFPSColour;
}

Ref<Label>& FramesPerSecond::SplitLabel(int index) {
    // The index must be 0 to 4, which Update ensures by wrapping at 5. Pointers are stored because
    // an array cannot hold references.
    Ref<Label>* splits[] = {&minutesSplitOneText, &minutesSplitTwoText, &minutesSplitThreeText, &minutesSplitFourText,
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
    // The extremes start at opposite ends, so the first rate measured after a reset replaces both.
    highestFPS = 0.0f;
    lowestFPS = 1000000.0f;
    for (Ref<Label>* label : {&currentText, &lowestText, &highestText, &averageSecondsText, &averageMinutesText,
                         &minutesSplitOneText, &minutesSplitTwoText, &minutesSplitThreeText, &minutesSplitFourText,
                         &minutesSplitFiveText, &averageMinutesSplitsText}) {
        if (*label) (*label)->color = Color::white();
    }
    Write(currentText, "FPS (CUR): --");
    Write(lowestText, "FPS (LOW): --");
    Write(highestText, "FPS (HIGH): --");
    Write(averageSecondsText, "FPS (AVG " + Text(secAvgInterval) + "SEC): --");
    Write(averageMinutesText, "FPS (AVG " + Text(minAvgIntervalInSecs / 60.0f) + "MIN): --");
    for (int i = 0; i < 5; ++i) Write(SplitLabel(i), "FPS (SPLIT" + std::to_string(i + 1) + "): --");
    Write(averageMinutesSplitsText, "FPS (AVG 5MINS): --");
}

void FramesPerSecond::ToggleGodMode() {
    TempData::isInvincible = !TempData::isInvincible;
    Write(toggleGodModeButtonText, std::string("Toggle God ") + (TempData::isInvincible ? "Off" : "On"));
}

void FramesPerSecond::UpdateCurrentText() {
    // Update returns early unless deltaTime is positive, so the division is defined. A frame time
    // of 0.0167 gives 59.88, shown as 59.9.
    currentFPS = RoundOne(1.0f / deltaTime);
    // After a write the counter is set to 5 and the next five frames only count down, so the label
    // changes on every sixth frame and stays readable. The extremes below are still checked on
    // each call.
    if (dontUpdateTextEveryFrame <= 0) {
        Write(currentText, "FPS (CUR): " + Text(currentFPS), currentFPS);
        dontUpdateTextEveryFrame = 5;
    } else {
        --dontUpdateTextEveryFrame;
    }
    if (currentFPS > highestFPS) {
        highestFPS = currentFPS;
        Write(highestText, "FPS (HIGH): " + Text(highestFPS), highestFPS);
    }
    if (currentFPS < lowestFPS) {
        lowestFPS = currentFPS;
        Write(lowestText, "FPS (LOW): " + Text(lowestFPS), lowestFPS);
    }
}

void FramesPerSecond::Update() {
    // A moving average that goes a tenth of the way to the newest frame time. From 0.020, one
    // frame of 0.030 gives 0.021, so the rate drops from 50 to about 47.6 and not to 33.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (deltaTime <= 0.0f) return;  // no frame time yet: no rate to show
    UpdateCurrentText();

    ++framesCountedSeconds;
    ++framesCountedMinutes;
    timeNow = Time::realtimeSinceStartup();
    Write(runSpeedText, "Run Speed: " + Text(TempData::playerRunSpeed));

    if (lastIntervalSeconds + secAvgInterval < timeNow) {
        // Dividing by the time that really passed, not by the nominal interval, keeps a late frame
        // from skewing the result: 61 frames in 1.02 s give 59.8.
        avgSeconds = static_cast<float>(framesCountedSeconds / (timeNow - lastIntervalSeconds));
        framesCountedSeconds = 0;
        lastIntervalSeconds = timeNow;
        Write(averageSecondsText, "(AVG " + Text(secAvgInterval) + "sec): " + Text(RoundOne(avgSeconds)), avgSeconds);
    }

    if (timeNow > lastIntervalMinutes + minAvgIntervalInSecs) {
        avgMinutes = static_cast<float>(framesCountedMinutes / (timeNow - lastIntervalMinutes));
        framesCountedMinutes = 0;
        lastIntervalMinutes = timeNow;
        roundedMinuteFPS = RoundOne(avgMinutes);
        Write(averageMinutesText, "FPS (AVG LAST 1MIN): " + Text(roundedMinuteFPS), roundedMinuteFPS);
        // The sum takes the unrounded average, so rounding errors do not add up in the five-minute
        // mean.
        totalSplitsFPS += avgMinutes;
        Write(SplitLabel(minuteSplitIndex),
              "FPS (SPLIT" + std::to_string(minuteSplitIndex + 1) + "): " + Text(roundedMinuteFPS), roundedMinuteFPS);
        ++minuteSplitIndex;
        if (minuteSplitIndex >= 5) {
            float mean = RoundOne(totalSplitsFPS / 5.0f);
            Write(averageMinutesSplitsText, "FPS (AVG 5MINS): " + Text(mean), mean);
            // Only the index and the sum start over. The split labels keep their old values until
            // the next cycle overwrites them one by one.
            minuteSplitIndex = 0;
            totalSplitsFPS = 0.0f;
        }
    }
}
