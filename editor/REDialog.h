#pragma once
#include <functional>
#include <string>
#include <vector>

// A window the controller asks for: a title, a message and its buttons. Until the editor's window
// draws it, scripts and tests read it and answer with a button's text. Main thread.
struct REDialog {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    // Runs with the chosen button's text; may be empty (the dialog only informs).
    std::function<void(const std::string& button)> onAnswer;

    bool HasButton(const std::string& button) const {
        for (const std::string& b : buttons)
            if (b == button) return true;
        return false;
    }
};
