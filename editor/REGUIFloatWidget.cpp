/*
 * Draws one labelled number box and turns its text into a float once the box has lost the
 * keyboard. Two strings carry the state, the text being edited and the text last parsed; OnDraw
 * parses only when they differ, and text that is no number leaves the old value standing. SetValue
 * does not touch the last parsed text, whereas ParseTextValue records its text as parsed.
 */
#include "editor/REGUIFloatWidget.h"

#include <charconv>
#include <cmath>

#include "editor/REUtility.h"
#include "engine/ImmediateGui.h"

namespace {
// Width of the text box, in GUI units.
constexpr float BoxWidth = 46.0f;
}  // namespace

REGUIFloatWidget::REGUIFloatWidget(std::string name_, float defaultValue)
    : name(std::move(name_)), value(defaultValue), textString(NumberText(defaultValue)) {}

std::optional<float> REGUIFloatWidget::ParseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // from_chars takes no leading plus, so one is dropped: "+2.5" gives 2.5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    float parsed = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end test refuses trailing text, so "1.5m" is no number instead of 1.5.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) {
        return std::nullopt;
    }
    return parsed;
}

std::string REGUIFloatWidget::NumberText(float number) { return REUtility::JSONParsing::GeneralText(number); }

float REGUIFloatWidget::OnDraw(ImmediateGui& gui) {
    gui.BeginHorizontal();
    gui.Label(name + ":");
    textString = gui.TextArea(name, textString, BoxWidth);
    gui.EndHorizontal();
    if (gui.HasFocus(name)) {
        bool lineBreak = false;
        for (std::size_t at = textString.find_first_of("\r\n"); at != std::string::npos;
             at = textString.find_first_of("\r\n")) {
            textString.erase(at, 1);
            lineBreak = true;
        }
        if (lineBreak || gui.EnterPressed()) {
            gui.ClearFocus();
        }
    }
    if (!gui.HasFocus(name) && textString != previousTextString) {
        if (std::optional<float> parsed = ParseNumber(textString)) {
            value = *parsed;
        }
        // Recorded even when parsing failed, so the same bad text is not parsed again on each
        // draw.
        previousTextString = textString;
    }
    return value;
}

void REGUIFloatWidget::SetValue(float number) {
    value = number;
    textString = NumberText(number);
}

void REGUIFloatWidget::ParseTextValue(const std::string& text) {
    textString = text;
    if (std::optional<float> parsed = ParseNumber(text)) {
        value = *parsed;
    }
    previousTextString = text;
}
