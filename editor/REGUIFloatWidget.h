#pragma once
#include <optional>
#include <string>
#include <string_view>

class ImmediateGui;

// A labelled number box: typing changes only the text; the value follows when the box loses the
// keyboard (Enter, keypad Enter, a click elsewhere). The box's id is its label within the owner's
// id scope, so its focus and text stay with it while other boxes appear or go.
class REGUIFloatWidget {
public:
    REGUIFloatWidget(std::string name, float defaultValue);

    // Draws the row; returns the committed value.
    float OnDraw(ImmediateGui& gui);
    // Shows `value` as text; the next draw without focus re-reads it.
    void SetValue(float value);
    void ParseTextValue(const std::string& text);
    float GetValue() const { return value; }
    const std::string& TextString() const { return textString; }

    // A finite number written with a point, whatever the locale; nullopt otherwise (letters,
    // NaN, infinities, values past the float range).
    static std::optional<float> ParseNumber(std::string_view text);
    static std::string NumberText(float value);

    std::string name;

private:
    float value = 0.0f;
    std::string textString;
    std::string previousTextString;
};
