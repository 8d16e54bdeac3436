#pragma once
#include <string>

class ImmediateGui;

// Stateless editor fields drawn in one call.
class EditorGUIWidget {
public:
    // A labelled number box 46 units wide over `textBoxText`. When the user changed the text it is
    // stored back and the result is its number (defaultVal when it is not a finite number);
    // otherwise the result is defaultVal, which callers pass as their current value.
    static float FloatArea(ImmediateGui& gui, const std::string& title, std::string& textBoxText, float defaultVal);
};
