/*
 * Draws a labelled text box and turns an edit into a number, leaving the caller's text and value
 * alone when nothing changed.
 */
#include "editor/EditorGUIWidget.h"

#include "editor/REGUIFloatWidget.h"
#include "engine/ImmediateGui.h"

float EditorGUIWidget::FloatArea(ImmediateGui& gui, const std::string& title, std::string& textBoxText,
                                 float defaultVal) {
    gui.BeginHorizontal();
    gui.Label(title + ":");
    std::string edited = gui.TextArea(title, textBoxText, 46.0f);
    gui.EndHorizontal();
    if (edited == textBoxText) {
        return defaultVal;
    }
    // Stored before parsing, so an unfinished entry such as "-" stays in the box while defaultVal
    // is returned.
    textBoxText = edited;
    return REGUIFloatWidget::ParseNumber(edited).value_or(defaultVal);
}
