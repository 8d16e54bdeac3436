#pragma once
#include "editor/BaseWindow.h"
#include "editor/REGUIFloatWidget.h"

namespace RovOziv {

// The editor-wide coin pattern settings: curve height and length (finite, above 0) and coins per set
// (a whole number, 1 to 1000). A change re-lays every coin set. Kept in memory only.
class GlobalCoinSettingsWindow : public BaseWindow {
public:
    static constexpr int MaxCoinsPerSet = 1000;

    GlobalCoinSettingsWindow();
    void OnDrawWindow(ImmediateGui& gui, int index) override;

    REGUIFloatWidget coinHeightCurve;
    REGUIFloatWidget coinLength;
    REGUIFloatWidget coinsPerSet;
};

}  // namespace RovOziv
