#pragma once
#include <string>

#include "editor/BaseWindow.h"

namespace RovOziv {

// The editor's captured log in colour (warnings yellow, errors and exceptions red), with Copy
// putting every line, ">Type : message" and a line break each, on the clipboard.
class DebugLogWindow : public BaseWindow {
public:
    static constexpr float WindowWidth = 400;
    static constexpr float WindowHeight = 400;

    DebugLogWindow();
    void OnDrawWindow(ImmediateGui& gui, int index) override;
    // The text Copy puts on the clipboard.
    static std::string CopiedText();

    Rect copyLogButton{5, 5, 40, 20};
};

}  // namespace RovOziv
